// Checks the generated jigsaw cuts from the files the game reads: for each piece count the
// piece-sheet descriptor, the piece masks, the piece outlines and the grid outline.
//
// Sections: loading the files; the descriptor (record, name map, frame order); the rectangles
// (the board's rules and the fixed table); the masks (shape fills the rectangle, the pieces
// tile the picture, one knob on a neck per interior edge); the outlines.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Configs/PieceGrids.hpp"

namespace {

constexpr int kPictureWidth = 768;
constexpr int kPictureHeight = 512;
constexpr int kShortfallLimit = 16;

struct Grid {
    int count, cols, rows;
    double reachLimit;  // how far a rectangle may reach beyond its cell, pixels
};

// By piece count. The 9- and 72-piece limits are the board's; the others follow the knob sizes
// of our cuts.
const std::map<int, double> kReachLimits = {{6, 100}, {9, 92}, {12, 80}, {16, 76}, {30, 50}, {56, 40}, {72, 35}};

Grid gridOf(int count) {
    const auto* cut =
        std::find_if(kPieceGrids.begin(), kPieceGrids.end(), [&](const PieceGrid& g) { return g.count == count; });
    return {cut->count, cut->cols, cut->rows, kReachLimits.at(count)};
}

std::vector<int> cutCounts() {
    std::vector<int> counts;
    for (const PieceGrid& g : kPieceGrids) counts.push_back(g.count);
    return counts;
}

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};

// A picture as one 8-bit channel (grey level of a mask, alpha of an outline).
struct Channel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> values;
    bool isGrey = true;  // every pixel had R = G = B
    int at(int x, int y) const { return values[static_cast<size_t>(y) * width + x]; }
};

std::string resource(const std::string& path) { return std::string(JIGSAW_RESOURCE_DIR) + "/" + path; }

// Loads a PNG; `channel` 0 takes red (a grey mask's level), 3 takes alpha.
Channel loadChannel(const std::string& path, int channel) {
    Channel out;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!loaded) {
        ADD_FAILURE() << "cannot load " << path << ": " << IMG_GetError();
        return out;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    out.width = rgba->w;
    out.height = rgba->h;
    out.values.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p = row + 4 * x;
            out.isGrey = out.isGrey && p[0] == p[1] && p[1] == p[2];
            out.values[static_cast<size_t>(y) * out.width + x] = p[channel];
        }
    }
    return out;
}

// Everything generated for one piece count, loaded once for all tests.
struct Cut {
    Grid grid;
    nlohmann::json descriptor;
    std::vector<Rect> rects;        // [piece - 1], found through frameIndex
    std::vector<Channel> masks;     // [piece - 1]
    std::vector<Channel> outlines;  // [piece - 1]
    Channel gridOutline;

    double cellWidth() const { return double(kPictureWidth) / grid.cols; }
    double cellHeight() const { return double(kPictureHeight) / grid.rows; }
    int column(int piece) const { return (piece - 1) % grid.cols; }  // 0-based
    int row(int piece) const { return (piece - 1) / grid.cols; }
    const Rect& rect(int piece) const { return rects[piece - 1]; }
    const Channel& mask(int piece) const { return masks[piece - 1]; }
    // Offset of the rectangle inside the mask (the mask is centred on the rectangle).
    int marginX(int piece) const { return (mask(piece).width - rect(piece).w) / 2; }
    int marginY(int piece) const { return (mask(piece).height - rect(piece).h) / 2; }
    // The mask's level at a pixel of the piece's rectangle (black beyond the mask picture).
    int maskAt(int piece, int x, int y) const {
        const Channel& m = mask(piece);
        x += marginX(piece);
        y += marginY(piece);
        return x < 0 || y < 0 || x >= m.width || y >= m.height ? 0 : m.at(x, y);
    }
};

std::string descriptorPath(int n) {
    return resource("Resource/Images/Pieces/" + std::to_string(n) + "/" + std::to_string(n) + "_sheet.json");
}

const Cut& cutOf(int count) {
    static std::map<int, Cut> cuts;
    auto found = cuts.find(count);
    if (found != cuts.end()) return found->second;
    Cut& cut = cuts[count];
    cut.grid = gridOf(count);
    std::ifstream in(descriptorPath(count));
    cut.descriptor = nlohmann::json::parse(in, nullptr, false);
    if (!cut.descriptor.is_object()) {
        ADD_FAILURE() << "cannot read " << descriptorPath(count);
        cut.descriptor = {{"sheet", {{"frames", nlohmann::json::array()}}}, {"frameIndex", nlohmann::json::object()}};
    }
    const std::string n = std::to_string(count);
    const nlohmann::json& index = cut.descriptor["frameIndex"];
    const nlohmann::json& frames = cut.descriptor["sheet"]["frames"];
    for (int piece = 1; piece <= count; ++piece) {
        const std::string name = std::to_string(piece);
        Rect r{-1, -1, 0, 0};  // matches nothing when the descriptor lacks the piece
        if (index.contains(name) && index[name].get<int>() >= 1 && index[name].get<size_t>() <= frames.size()) {
            const auto& f = frames[index[name].get<size_t>() - 1];
            r = {f["sourceX"].get<int>(), f["sourceY"].get<int>(), f["width"].get<int>(), f["height"].get<int>()};
        }
        cut.rects.push_back(r);
        cut.masks.push_back(loadChannel(resource("Resource/Images/Masks/" + n + "/" + name + ".png"), 0));
        cut.outlines.push_back(loadChannel(resource("Resource/Images/PieceOutlines/" + n + "/" + name + ".png"), 3));
    }
    cut.gridOutline = loadChannel(resource("Resource/Images/Outlines/" + n + ".png"), 3);
    return cut;
}

class CutTest : public testing::TestWithParam<int> {
protected:
    const Cut& cut() const { return cutOf(GetParam()); }
};

// ---------------------------------------------------------------------------------------------
// The descriptor

TEST_P(CutTest, descriptorHoldsOneFramePerPieceAndAMapFromEveryName) {
    const Cut& c = cut();
    const int n = c.grid.count;
    ASSERT_TRUE(c.descriptor.is_object()) << descriptorPath(n);
    const auto& frames = c.descriptor["sheet"]["frames"];
    ASSERT_EQ(frames.size(), size_t(n));
    ASSERT_EQ(n, c.grid.cols * c.grid.rows);
    const auto& index = c.descriptor["frameIndex"];
    ASSERT_EQ(index.size(), size_t(n));
    std::set<int> positions;
    for (int piece = 1; piece <= n; ++piece) {
        ASSERT_TRUE(index.contains(std::to_string(piece))) << piece;
        positions.insert(index[std::to_string(piece)].get<int>());
    }
    EXPECT_EQ(positions.size(), size_t(n));
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(*positions.rbegin(), n);
    EXPECT_FALSE(index.contains("0"));
    EXPECT_FALSE(index.contains(std::to_string(n + 1)));
    for (const auto& f : frames) {
        EXPECT_EQ(f["sourceWidth"], kPictureWidth);
        EXPECT_EQ(f["sourceHeight"], kPictureHeight);
    }
}

TEST_P(CutTest, framesArePieceOrderedOrNameOrderedByPieceCount) {
    const Cut& c = cut();
    const int n = c.grid.count;
    std::vector<std::string> names;
    for (int piece = 1; piece <= n; ++piece) names.push_back(std::to_string(piece));
    const bool textOrder = n == 12 || n == 16 || n == 30 || n == 56;
    if (textOrder) std::sort(names.begin(), names.end());  // "1", "10", "11", ..., "2", ...
    for (size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(c.descriptor["frameIndex"][names[k]].get<size_t>(), k + 1) << "piece " << names[k];
}

TEST_P(CutTest, packedPictureHoldsEveryFrameWithoutOverlap) {
    const auto& sheet = cut().descriptor["sheet"];
    const int sheetW = sheet["sheetContentWidth"], sheetH = sheet["sheetContentHeight"];
    std::vector<Rect> packed;
    for (const auto& f : sheet["frames"]) {
        const Rect r{f["x"].get<int>(), f["y"].get<int>(), f["width"].get<int>(), f["height"].get<int>()};
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= sheetW && r.y + r.h <= sheetH);
        for (const Rect& o : packed)
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h);
        packed.push_back(r);
    }
}

// ---------------------------------------------------------------------------------------------
// Rectangles

TEST_P(CutTest, rectanglesFollowTheBoardsRules) {
    const Cut& c = cut();
    EXPECT_EQ(c.rect(1).x, 0);
    EXPECT_EQ(c.rect(1).y, 0);
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const Rect& r = c.rect(piece);
        const int col = c.column(piece), row = c.row(piece);
        EXPECT_EQ(r.w % 2, 0);
        EXPECT_EQ(r.h % 2, 0);
        const double left = col * c.cellWidth(), right = (col + 1) * c.cellWidth();
        const double top = row * c.cellHeight(), bottom = (row + 1) * c.cellHeight();
        const double cx = (left + right) / 2, cy = (top + bottom) / 2;
        EXPECT_TRUE(r.x < cx && cx < r.x + r.w && r.y < cy && cy < r.y + r.h);
        // Per side: where it must lie on the border, how far it reaches beyond the cell inside.
        const struct {
            bool border;
            int value, borderValue;
            double cellSide;
            int outwards;
        } sides[] = {
            {col == 0, r.x, 0, left, -1},
            {row == 0, r.y, 0, top, -1},
            {col == c.grid.cols - 1, r.x + r.w, kPictureWidth, right, 1},
            {row == c.grid.rows - 1, r.y + r.h, kPictureHeight, bottom, 1},
        };
        for (const auto& s : sides) {
            if (s.border) {
                EXPECT_EQ(s.value, s.borderValue);
                continue;
            }
            const double beyond = s.outwards * (s.value - s.cellSide);
            EXPECT_GE(beyond, -kShortfallLimit) << "side at " << s.value;
            EXPECT_LE(beyond, c.grid.reachLimit) << "side at " << s.value;
        }
    }
}

struct FixedRect {
    int count, piece, col, row, position;
    Rect rect;
};

TEST(CutRectangles, reproduceTheFixedTable) {
    const FixedRect table[] = {
        {6, 1, 1, 1, 1, {0, 0, 332, 258}},        {6, 2, 2, 1, 2, {245, 0, 268, 326}},
        {6, 6, 3, 2, 6, {456, 178, 312, 334}},    {9, 5, 2, 2, 5, {193, 169, 394, 176}},
        {12, 2, 2, 1, 5, {187, 0, 208, 228}},     {12, 10, 2, 3, 2, {207, 288, 186, 224}},
        {12, 12, 4, 3, 4, {592, 280, 176, 232}},  {16, 16, 4, 4, 8, {502, 370, 266, 142}},
        {30, 30, 6, 5, 24, {614, 402, 154, 110}}, {56, 56, 8, 7, 52, {656, 436, 112, 76}},
        {72, 10, 1, 2, 10, {0, 66, 104, 68}},     {72, 18, 9, 2, 18, {670, 60, 98, 74}},
    };
    for (const FixedRect& t : table) {
        SCOPED_TRACE(std::to_string(t.count) + " pieces, piece " + std::to_string(t.piece));
        const Cut& c = cutOf(t.count);
        EXPECT_EQ(c.descriptor["frameIndex"][std::to_string(t.piece)].get<int>(), t.position);
        EXPECT_EQ(c.column(t.piece) + 1, t.col);
        EXPECT_EQ(c.row(t.piece) + 1, t.row);
        EXPECT_EQ(c.rect(t.piece), t.rect);
    }
}

// ---------------------------------------------------------------------------------------------
// Masks

TEST_P(CutTest, eachMaskIsItsPieceWhiteOnBlackFillingItsRectangle) {
    const Cut& c = cut();
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const Channel& m = c.mask(piece);
        const Rect& r = c.rect(piece);
        ASSERT_GE(m.width, r.w);
        ASSERT_GE(m.height, r.h);
        EXPECT_TRUE(m.isGrey);
        // Same centre as the rectangle, and sides in multiples of 4 for masking.
        EXPECT_EQ((m.width - r.w) % 2, 0);
        EXPECT_EQ((m.height - r.h) % 2, 0);
        EXPECT_EQ(m.width % 4, 0);
        EXPECT_EQ(m.height % 4, 0);
        int x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.at(x, y) > 0) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // The shape's bounding box is exactly the rectangle: it touches every side, never beyond.
        EXPECT_EQ((Rect{x0 - c.marginX(piece), y0 - c.marginY(piece), x1 + 1 - x0, y1 + 1 - y0}),
                  (Rect{0, 0, r.w, r.h}));
    }
}

TEST_P(CutTest, masksTileThePicture) {
    const Cut& c = cut();
    std::vector<int> sum(size_t(kPictureWidth) * kPictureHeight, 0);
    std::vector<int> solid(sum.size(), 0);  // pieces fully covering the pixel
    std::vector<bool> partial(sum.size(), false);
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        const Rect& r = c.rect(piece);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const size_t k = size_t(r.y + y) * kPictureWidth + (r.x + x);
                const int v = c.maskAt(piece, x, y);
                sum[k] += v;
                solid[k] += v == 255;
                partial[k] = partial[k] || (v > 0 && v < 255);
            }
    }
    int worst = 0, seams = 0, wrong = 0;
    for (size_t k = 0; k < sum.size(); ++k) {
        worst = std::max(worst, std::abs(sum[k] - 255));
        seams += partial[k];
        wrong += !partial[k] && solid[k] != 1;
    }
    EXPECT_EQ(wrong, 0) << "pixels covered by no piece or by several";
    // Along a seam the anti-aliased edges of two neighbours add up to about one full piece.
    EXPECT_LE(worst, 32);
    EXPECT_LT(seams, int(sum.size() / 8));
}

// One side of a piece seen from its extreme inwards: for each depth, the runs of pixels where the
// mask is at least half on, along the side.
struct SideScan {
    const Cut& cut;
    int piece;
    int side;  // 0 left, 1 top, 2 right, 3 bottom

    int depthLimit() const { return side % 2 == 0 ? cut.rect(piece).w : cut.rect(piece).h; }
    int span() const { return side % 2 == 0 ? cut.rect(piece).h : cut.rect(piece).w; }
    bool on(int depth, int s) const {
        const Rect& r = cut.rect(piece);
        const int x = side == 0 ? depth : side == 2 ? r.w - 1 - depth : s;
        const int y = side == 1 ? depth : side == 3 ? r.h - 1 - depth : s;
        return cut.maskAt(piece, x, y) >= 128;
    }
    std::vector<int> runs(int depth) const {
        std::vector<int> lengths;
        for (int s = 0, run = 0; s <= span(); ++s) {
            if (s < span() && on(depth, s)) {
                ++run;
            } else if (run > 0) {
                lengths.push_back(run);
                run = 0;
            }
        }
        return lengths;
    }

    // A knob: from the tip inwards the piece is one run that widens (the head), narrows (the
    // neck) and widens again until it meets the rest of the piece (where the shoulders beside
    // the neck split it into several runs, or it spans most of the edge). Seen from the other
    // piece, the same edge starts with a shoulder that only widens, then two shoulders.
    bool isKnob(double edgeLength) const {
        std::vector<int> widths;
        for (int depth = 0; depth < depthLimit(); ++depth) {
            const std::vector<int> r = runs(depth);
            if (r.size() > 1) break;
            const int w = r.empty() ? 0 : r[0];
            if (w >= 0.6 * edgeLength) break;
            widths.push_back(w);
        }
        const auto head = std::max_element(widths.begin(), widths.end());
        if (head == widths.end()) return false;
        const int neck = *std::min_element(head, widths.end());
        return neck >= 3 && *head >= 1.15 * neck;
    }
};

TEST_P(CutTest, everyInteriorEdgeCarriesOneKnobOnANeck) {
    const Cut& c = cut();
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        if (c.column(piece) + 1 < c.grid.cols) {  // the edge with the right-hand neighbour
            const bool mine = SideScan{c, piece, 2}.isKnob(c.cellHeight());
            const bool theirs = SideScan{c, piece + 1, 0}.isKnob(c.cellHeight());
            EXPECT_NE(mine, theirs) << "between pieces " << piece << " and " << piece + 1;
        }
        if (c.row(piece) + 1 < c.grid.rows) {  // the edge with the neighbour below
            const int below = piece + c.grid.cols;
            const bool mine = SideScan{c, piece, 3}.isKnob(c.cellWidth());
            const bool theirs = SideScan{c, below, 1}.isKnob(c.cellWidth());
            EXPECT_NE(mine, theirs) << "between pieces " << piece << " and " << below;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Outlines

TEST_P(CutTest, pieceOutlinesTraceTheMaskInsideTheRectangle) {
    const Cut& c = cut();
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        SCOPED_TRACE("piece " + std::to_string(piece));
        const Rect& r = c.rect(piece);
        const Channel& line = c.outlines[piece - 1];
        ASSERT_EQ(line.width, r.w);
        ASSERT_EQ(line.height, r.h);
        int outside = 0, gaps = 0, inner = 0;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                const int a = line.at(x, y), m = c.maskAt(piece, x, y);
                outside += a > m + 8;  // drawn where the mask hides it
                // The shape's border pixels carry the line; pixels well inside stay clear.
                bool border = false, deep = true;
                for (int dy = -6; dy <= 6; ++dy)
                    for (int dx = -6; dx <= 6; ++dx) {
                        const int v = c.maskAt(piece, x + dx, y + dy);
                        if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && v < 128) border = true;
                        if (v < 255) deep = false;
                    }
                gaps += m >= 128 && border && a < 64;
                inner += deep && a > 0;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(inner, 0);
    }
}

TEST_P(CutTest, gridOutlineIsThePieceOutlinesTogether) {
    const Cut& c = cut();
    ASSERT_EQ(c.gridOutline.width, kPictureWidth);
    ASSERT_EQ(c.gridOutline.height, kPictureHeight);
    std::vector<int> sum(size_t(kPictureWidth) * kPictureHeight, 0);
    for (int piece = 1; piece <= c.grid.count; ++piece) {
        const Rect& r = c.rect(piece);
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x)
                sum[size_t(r.y + y) * kPictureWidth + (r.x + x)] += c.outlines[piece - 1].at(x, y);
    }
    int worst = 0;
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x)
            worst = std::max(worst, std::abs(c.gridOutline.at(x, y) - sum[size_t(y) * kPictureWidth + x]));
    EXPECT_LE(worst, 24);
}

INSTANTIATE_TEST_SUITE_P(AllCuts, CutTest, testing::ValuesIn(cutCounts()),
                         [](const testing::TestParamInfo<int>& param) {
                             return "pieces" + std::to_string(param.param);
                         });

}  // namespace
