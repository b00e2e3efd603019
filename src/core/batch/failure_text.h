// The desktop program's words for why a picture failed: its closing message is Chinese like the
// rest of its texts, so it words the reason from the error's code. (The console tool prints the
// errors' own English messages.)
#pragma once

#include <exception>
#include <string>

namespace core {

// The reason, in Chinese, for any error a conversion can raise.
std::string failureReasonText(const std::exception& error);

// A picture whose damaged data was decoded as well as it could be; `detail` is libjpeg's message.
std::string damagedButConvertedText(const std::string& detail);

}  // namespace core
