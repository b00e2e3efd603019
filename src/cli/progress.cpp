// Drawing the progress bar on standard error.
#include "progress.h"

#include <cstdio>

#include "terminal_text.h"

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace cli {

// The bar needs `show`, a terminal on standard error and at least one picture. Otherwise draw and
// clear print nothing, though problems still print.
Progress::Progress(int total, bool show) : total_(total), bar_(show && isatty(fileno(stderr)) && total > 0) {}

void Progress::step(const std::string& name, const std::string& problem)
{
    // Workers call step at the same time, and the lock keeps done_ and each printed line whole.
    std::lock_guard lock(mutex_);
    ++done_;
    if (!problem.empty()) {
        clear();
        printProblem(problem);
    }
    draw(name);
}

void Progress::note(const std::string& line)
{
    std::lock_guard lock(mutex_);
    clear();
    printProblem(line);
}

void Progress::finish()
{
    std::lock_guard lock(mutex_);
    clear();
}

void Progress::draw(const std::string& name)
{
    if (!bar_) return;
    constexpr int kWidth = 30;
    // With 3 of 10 done, 3 * 30 / 10 = 9 '#' followed by 21 '.'.
    int filled = total_ ? done_ * kWidth / total_ : kWidth;
    std::string bar(filled, '#');
    bar.append(kWidth - filled, '.');
    std::string shown = shortenFromStart(escapeControls(name), 40);
    // \r\033[K erases the current line, so each draw overwrites the last one.
    std::fprintf(stderr, "\r\033[K%5d/%d [%s] %s", done_, total_, bar.c_str(), shown.c_str());
    std::fflush(stderr);
}

void Progress::clear()
{
    if (bar_) std::fputs("\r\033[K", stderr);
}

}  // namespace cli
