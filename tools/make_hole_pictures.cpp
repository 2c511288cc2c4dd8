// Draws the two hole pictures of the board: red.bmp (a peg) and black.bmp
// (an empty hole), 40 by 43 pixels, 24-bit uncompressed Windows bitmaps.
// Usage: make_hole_pictures OUTPUT_FOLDER

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int Width = 40;
constexpr int Height = 43;

struct Rgb {
    double r, g, b;
};

constexpr Rgb Ground{192, 192, 192};

// Writes the low byte first, as the bitmap format wants whatever the machine's own byte order:
// 5214 in four bytes goes out as 5E 14 00 00.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A shaded disc on the grey ground, light falling from the top left, edges
// smoothed by sampling each pixel 4 by 4 times.
Rgb Pixel(int x, int y, Rgb disc, Rgb highlight)
{
    // The centre is (20, 21.5), so the disc spans 3.5 to 36.5 across and 5 to 38 down, clear of
    // the picture's edges.
    const double cx = Width / 2.0, cy = Height / 2.0, radius = 16.5;
    Rgb sum{0, 0, 0};
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            const double dx = px - cx, dy = py - cy;
            Rgb c = Ground;
            if (dx * dx + dy * dy <= radius * radius) {
                // Distance from the brightest point, (15, 15.5): light is 1 there and falls to
                // about 0.37 where the squared distance reaches 60.
                const double hx = px - (cx - 5), hy = py - (cy - 6);
                const double light = std::exp(-(hx * hx + hy * hy) / 60.0);
                c = {disc.r + (highlight.r - disc.r) * light, disc.g + (highlight.g - disc.g) * light,
                     disc.b + (highlight.b - disc.b) * light};
            }
            // Each of the 16 samples adds a sixteenth, so the sum is their mean and stays within 0
            // to 255, which the cast to a byte in Bitmap relies on.
            sum = {sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16};
        }
    }
    return sum;
}

std::vector<std::uint8_t> Bitmap(Rgb disc, Rgb highlight)
{
    // Bitmap rows fill whole groups of four bytes: 40 pixels take 120 and need no padding, while
    // 41 would take 123 and be rounded up to 124.
    const int rowBytes = (Width * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * Height;
    std::vector<std::uint8_t> out{'B', 'M'};
    // The pixels follow 54 bytes of headers, 14 for the file and 40 for the picture, so the file
    // size is 54 + 5160 = 5214.
    PutLe(out, 54 + imageBytes, 4);
    PutLe(out, 0, 4);
    PutLe(out, 54, 4);
    PutLe(out, 40, 4);
    PutLe(out, Width, 4);
    // A positive height means the bottom row is stored first, so the loop below must run upwards.
    PutLe(out, Height, 4);
    PutLe(out, 1, 2);
    PutLe(out, 24, 2);
    PutLe(out, 0, 4);
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) {
            const Rgb c = Pixel(x, y, disc, highlight);
            // The format stores blue, green, red.
            out.push_back(static_cast<std::uint8_t>(std::lround(c.b)));
            out.push_back(static_cast<std::uint8_t>(std::lround(c.g)));
            out.push_back(static_cast<std::uint8_t>(std::lround(c.r)));
        }
        for (int pad = Width * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // Opening replaces an existing file but makes no folder; if it fails, the stream stays failed
    // and the result is false.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    // If red.bmp fails, black.bmp is not attempted.
    const bool ok = Write(folder + "/red.bmp", Bitmap({200, 0, 0}, {255, 150, 150})) &&
                    Write(folder + "/black.bmp", Bitmap({20, 20, 20}, {70, 70, 70}));
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
