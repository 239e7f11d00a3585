/*
 * Reads the framebuffer into top-down RGBA pixels, saves such pixels as a PNG and picks an unused
 * file name. ScreenshotPath only looks for a free name and reserves nothing, so write the picture
 * before asking for the next one.
 */
#include "app/Screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fmt/format.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "app/Gl.h"

namespace wf {

Pixels::Rgba Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Four bytes per pixel, row by row: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) *
    // 4 = 92.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

Pixels ReadFramebuffer(int width, int height) {
    Pixels p;
    if (width <= 0 || height <= 0) return p;
    p.width = width;
    p.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Keeps GL from padding the rows, as the copy below counts on exactly width * 4 bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // GL's rows start at the bottom; images start at the top.
    for (int y = 0; y < height; ++y)
        std::memcpy(p.rgba.data() + static_cast<size_t>(y) * row,
                    bottomUp.data() + static_cast<size_t>(height - 1 - y) * row, row);
    // The window is opaque whatever alpha the drawing left behind.
    for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
    return p;
}

bool WritePng(const std::string& path, const Pixels& pixels, std::string* error) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        *error = "there is no picture to save";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; it shows when the file cannot be written.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Cleared so that an old error is not reported when the writer fails without setting errno.
    errno = 0;
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                        pixels.width * 4)) {
        *error = fmt::format("cannot write {}: {}", path,
                             errno ? std::strerror(errno) : "the PNG writer failed");
        return false;
    }
    return true;
}

std::string ScreenshotPath(const std::string& folder, const std::tm& when) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
    const std::string base = folder + "/wrenfield-" + stamp;
    std::string path = base + ".png";
    std::error_code ec;
    // If the check itself fails, exists returns false and the loop ends with the current name.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = fmt::format("{}-{}.png", base, n);
    return path;
}

}  // namespace wf
