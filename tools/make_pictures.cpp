// Draws the program's pictures as 24-bit uncompressed Windows bitmaps: the
// board's red.bmp (a peg) and black.bmp (an empty hole), 40 by 43 pixels,
// the About box's logo.bmp, a computer on silver, 83 by 71 pixels, and the
// Windows installer's own: installer-welcome.bmp, the board with one peg
// taken, 164 by 314 pixels, beside its first and last pages, and
// installer-header.bmp, a small triangle of pegs, 150 by 57, at the top of
// the others.
// Usage: make_pictures HOLES_FOLDER LOGO_FOLDER INSTALLER_FOLDER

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

// How a disc is lit: light falling from the top left, its brightest point
// that far from the centre, fading over that spread.
struct Lighting {
    double radius, lightLeft, lightUp, spread;
};

constexpr Lighting HoleLighting{16.5, 5, 6, 60};

// A shaded disc centred at (cx, cy) on the ground, edges smoothed by
// sampling each pixel 4 by 4 times.
Rgb Disc(int x, int y, double cx, double cy, const Lighting& lighting, Rgb disc, Rgb highlight, Rgb ground)
{
    Rgb sum{0, 0, 0};
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4, py = y + (sy + 0.5) / 4;
            const double dx = px - cx, dy = py - cy;
            Rgb c = ground;
            if (dx * dx + dy * dy <= lighting.radius * lighting.radius) {
                const double hx = px - (cx - lighting.lightLeft), hy = py - (cy - lighting.lightUp);
                const double light = std::exp(-(hx * hx + hy * hy) / lighting.spread);
                c = {disc.r + (highlight.r - disc.r) * light, disc.g + (highlight.g - disc.g) * light,
                     disc.b + (highlight.b - disc.b) * light};
            }
            sum = {sum.r + c.r / 16, sum.g + c.g / 16, sum.b + c.b / 16};
        }
    }
    return sum;
}

constexpr Rgb PegColour{200, 0, 0}, PegHighlight{255, 150, 150};
constexpr Rgb EmptyColour{20, 20, 20}, EmptyHighlight{70, 70, 70};

// A disc in the middle of a hole's picture, on the grey ground.
Rgb Pixel(int x, int y, Rgb disc, Rgb highlight)
{
    return Disc(x, y, Width / 2.0, Height / 2.0, HoleLighting, disc, highlight, Ground);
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
    const bool caseOutline = Inside(x, y, 12, 4, 70, 50) && !Inside(x, y, 13, 5, 69, 49);
    if (caseOutline)
        return Outline;
    if (Inside(x, y, 19, 10, 63, 43)) {
        for (const auto& [cx, cy] : {std::pair{41, 19}, std::pair{35, 31}, std::pair{47, 31}})
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 16)
                return PegColour;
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

// The triangle of holes with their pegs, the first hole empty as after the
// player's first removal: rows of one to five, the given distance apart,
// the apex at (apexX, apexY).
Rgb TrianglePixel(int x, int y, double apexX, double apexY, double apart, int rows, const Lighting& lighting,
                  Rgb ground)
{
    for (int row = 0; row < rows; ++row) {
        for (int place = 0; place <= row; ++place) {
            const double cx = apexX + (place - row / 2.0) * apart, cy = apexY + row * apart * 0.87;
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            if (dx * dx + dy * dy > (lighting.radius + 1) * (lighting.radius + 1))
                continue;
            const bool empty = row == 0;
            return Disc(x, y, cx, cy, lighting, empty ? EmptyColour : PegColour, empty ? EmptyHighlight : PegHighlight,
                        ground);
        }
    }
    return ground;
}

constexpr int WelcomeWidth = 164;
constexpr int WelcomeHeight = 314;
constexpr int HeaderWidth = 150;
constexpr int HeaderHeight = 57;

// The board's grey, with the triangle of 15 holes about its middle.
Rgb WelcomePixel(int x, int y)
{
    constexpr Lighting lighting{11, 3.3, 4, 27};
    return TrianglePixel(x, y, WelcomeWidth / 2.0, 100, 30, 5, lighting, Ground);
}

// Three rows of small pegs on white, where the installer's pages have their
// titles.
Rgb HeaderPixel(int x, int y)
{
    constexpr Lighting lighting{7, 2.1, 2.5, 11};
    constexpr Rgb White{255, 255, 255};
    return TrianglePixel(x, y, HeaderWidth / 2.0, 11, 17, 3, lighting, White);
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s HOLES_FOLDER LOGO_FOLDER INSTALLER_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string holes = argv[1], logo = argv[2], installer = argv[3];
    const bool ok = Write(holes + "/red.bmp", Hole(PegColour, PegHighlight)) &&
                    Write(holes + "/black.bmp", Hole(EmptyColour, EmptyHighlight)) &&
                    Write(logo + "/logo.bmp", Bitmap(LogoWidth, LogoHeight, LogoPixel)) &&
                    Write(installer + "/installer-welcome.bmp", Bitmap(WelcomeWidth, WelcomeHeight, WelcomePixel)) &&
                    Write(installer + "/installer-header.bmp", Bitmap(HeaderWidth, HeaderHeight, HeaderPixel));
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s, %s and %s\n", holes.c_str(), logo.c_str(),
                     installer.c_str());
        return 1;
    }
    return 0;
}
