// Pictures of the window: the framebuffer read back and written as a PNG.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace wf {

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    // The colour at (x, y), y counted from the top; {0,0,0,0} outside.
    struct Rgba {
        int r, g, b, a;
    };
    Rgba At(int x, int y) const;
};

// The current framebuffer (GL context current), rows flipped to run from the top.
Pixels ReadFramebuffer(int width, int height);
bool WritePng(const std::string& path, const Pixels& pixels, std::string* error);
// A free file name in `folder` for a screenshot taken at `when`:
// wrenfield-20270101-090000.png, then -2, -3, ... if it is taken.
std::string ScreenshotPath(const std::string& folder, const std::tm& when);

}  // namespace wf
