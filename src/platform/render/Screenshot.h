#pragma once
// PNG screenshots of the screen (720 x 1280 logical pixels), in a window or
// headless. Save draws the current world with the active renderer and writes
// the file; a path that cannot be written gives one log line and false.
#include <string>

#include "platform/render/Image.h"

namespace rb {

class Screenshot {
public:
    static bool Save(const std::string& path);
    static bool Save(const Image& image, const std::string& path);
};

} // namespace rb
