// Draws the program's pictures as 24-bit uncompressed Windows bitmaps: the
// board's red.bmp (a peg) and black.bmp (an empty hole), 40 by 43 pixels,
// and the About box's logo.bmp, a computer on silver, 83 by 71 pixels.
// Usage: make_pictures HOLES_FOLDER LOGO_FOLDER

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int Width = 40;
constexpr int Height = 43;
constexpr int LogoWidth = 83;
constexpr int LogoHeight = 71;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Ground{192, 192, 192};

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A shaded disc on the grey ground, light falling from the top left, edges
// smoothed by sampling each pixel 4 by 4 times.
Rgb Pixel(int x, int y, Rgb disc, Rgb highlight)
{
    const double cx = Width / 2.0, cy = Height / 2.0, radius = 16.5;
    Rgb sum{0, 0, 0};
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            const double dx = px - cx, dy = py - cy;
            Rgb c = Ground;
            if (dx * dx + dy * dy <= radius * radius) {
                const double hx = px - (cx - 5), hy = py - (cy - 6);
                const double light = std::exp(-(hx * hx + hy * hy) / 60.0);
                c = {disc.r + (highlight.r - disc.r) * light, disc.g + (highlight.g - disc.g) * light,
                     disc.b + (highlight.b - disc.b) * light};
            }
            sum = {sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16};
        }
    }
    return sum;
}

template <class PixelAt> std::vector<std::uint8_t> Bitmap(int width, int height, PixelAt pixelAt)
{
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * height;
    std::vector<std::uint8_t> out{'B', 'M'};
    PutLe(out, 54 + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, width, 4);
    PutLe(out, height, 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixelAt(x, y);
            out.push_back(static_cast<std::uint8_t>(std::lround(c.b)));
            out.push_back(static_cast<std::uint8_t>(std::lround(c.g)));
            out.push_back(static_cast<std::uint8_t>(std::lround(c.r)));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> Hole(Rgb disc, Rgb highlight)
{
    return Bitmap(Width, Height, [&](int x, int y) { return Pixel(x, y, disc, highlight); });
}

bool Inside(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A monitor showing three pegs, on its stand, before a keyboard.
Rgb LogoPixel(int x, int y)
{
    constexpr Rgb Silver{192, 192, 192}, Case{226, 221, 200}, Outline{64, 64, 64}, Key{150, 146, 132};
    constexpr Rgb Peg{200, 0, 0};
    const bool caseOutline = Inside(x, y, 12, 4, 70, 50) && !Inside(x, y, 13, 5, 69, 49);
    if (caseOutline)
        return Outline;
    if (Inside(x, y, 19, 10, 63, 43)) {
        for (const auto& [cx, cy] : {std::pair{41, 19}, std::pair{35, 31}, std::pair{47, 31}})
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 16)
                return Peg;
        const double shade = 60 + 70.0 * (43 - y) / 33;
        return {0, shade / 3, shade + 60};
    }
    if (Inside(x, y, 13, 5, 69, 49))
        return Inside(x, y, 18, 9, 64, 44) ? Outline : Case;
    if (Inside(x, y, 35, 51, 47, 55))
        return Inside(x, y, 36, 51, 46, 55) ? Case : Outline;
    if (Inside(x, y, 8, 57, 74, 67)) {
        if (!Inside(x, y, 9, 58, 73, 66))
            return Outline;
        const bool key = (x - 11) % 4 < 3 && (y - 60) % 3 < 2 && Inside(x, y, 11, 60, 71, 64);
        return key ? Key : Case;
    }
    return Silver;
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s HOLES_FOLDER LOGO_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string holes = argv[1], logo = argv[2];
    const bool ok = Write(holes + "/red.bmp", Hole({200, 0, 0}, {255, 150, 150})) &&
                    Write(holes + "/black.bmp", Hole({20, 20, 20}, {70, 70, 70})) &&
                    Write(logo + "/logo.bmp", Bitmap(LogoWidth, LogoHeight, LogoPixel));
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s and %s\n", holes.c_str(), logo.c_str());
        return 1;
    }
    return 0;
}
