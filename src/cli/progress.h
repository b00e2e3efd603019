// The progress bar of the console tool, and failure lines printed above it.
#pragma once

#include <mutex>
#include <string>

namespace cli {

class Progress {
public:
    // The bar is drawn only when `show` is set and standard error is a terminal.
    Progress(int total, bool show);
    // One picture done; a non-empty problem is printed on its own line.
    void step(const std::string& name, const std::string& problem);
    // A line printed above the bar (a warning) without counting a picture.
    void note(const std::string& line);
    void finish();

private:
    void draw(const std::string& name);
    void clear();

    std::mutex mutex_;
    int total_;
    int done_ = 0;
    bool bar_;
};

}  // namespace cli
