// What the pictures must be for the game to draw them right: opaque backdrops without black, seams that
// do not show, cells cut where the game cuts them, masks that pass exactly the logo's letters, margins,
// and pointed sprites that point the way the game turns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/make_assets/file_readers.h"
#include "tools/make_assets/generate.h"
#include "tools/make_assets/recipes.h"

namespace assets {
namespace {

using assets_test::Picture;

const std::string kTitleBackdrop = "\xE9\x81\xA9\xE5\xBD\x93\xE3\x81\xAA\xE7\x94\xBB\xE5\x83\x8F.png";

// The picture as its file holds it.
Picture Load(std::string_view name) {
    const Asset* asset = FindAsset(name);
    if (asset == nullptr) return {};
    const std::vector<uint8_t> bytes = EncodeAsset(*asset);
    return asset->format == Format::Bmp ? assets_test::DecodeBmp(bytes) : assets_test::DecodePng(bytes);
}

int MaxChannel(const uint8_t* p) { return std::max({p[0], p[1], p[2]}); }

// Mean absolute difference, over all rows and channels, between two columns.
double ColumnDifference(const Picture& p, int a, int b) {
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y) {
        for (int c = 0; c < 3; ++c) sum += std::abs(p.At(a, y)[c] - p.At(b, y)[c]);
    }
    return sum / (p.height * 3.0);
}

TEST(Pictures, FullScreenBackdropsAreOpaqueAndNeverBlack) {
    for (const std::string& name : {std::string("back.png"), std::string("name_back.png"), kTitleBackdrop}) {
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_TRUE(p.ok);
        EXPECT_FALSE(p.hasAlpha);
        int darkest[3] = {255, 255, 255};
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                for (int c = 0; c < 3; ++c) darkest[c] = std::min<int>(darkest[c], p.At(x, y)[c]);
            }
        }
        EXPECT_GE(darkest[0], 2);
        EXPECT_GE(darkest[1], 2);
        EXPECT_GE(darkest[2], 4);
    }
}

TEST(Pictures, PlayBackgroundIsDarkAndColourLayersAddGently) {
    const Picture back = Load("back.png");
    ASSERT_TRUE(back.ok);
    double mean[3] = {0, 0, 0};
    for (int y = 0; y < back.height; ++y) {
        for (int x = 0; x < back.width; ++x) {
            for (int c = 0; c < 3; ++c) mean[c] += back.At(x, y)[c];
        }
    }
    for (double& m : mean) {
        m /= back.width * back.height;
        EXPECT_GE(m, 10.0);
        EXPECT_LE(m, 45.0);
    }
    // Layers are added at half strength, beams overlap almost three times: neither may wash out to white.
    for (const char* name : {"back_plane.png", "back_red.png", "back_blue.png", "back_green.png", "laser_part.png"}) {
        const Picture p = Load(name);
        ASSERT_TRUE(p.ok) << name;
        int peak = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) peak = std::max(peak, MaxChannel(p.At(x, y)));
        }
        EXPECT_GE(peak, 60) << name;
        EXPECT_LE(peak, 130) << name;
    }
}

TEST(Pictures, ScrollingPicturesRepeatWithoutASeam) {
    for (const char* name : {"back.png", "back_plane.png", "back_red.png", "back_blue.png", "back_green.png"}) {
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_TRUE(p.ok);
        double typical = 0.0;
        for (int x = 1; x < p.width; ++x) typical += ColumnDifference(p, x - 1, x);
        typical /= p.width - 1;
        // The last column meets the first when the copies sit side by side.
        EXPECT_LE(ColumnDifference(p, p.width - 1, 0), 2.0 * typical + 1.0) << "typical " << typical;
    }
    // The beam's body repeats from segment to segment: its last row meets its first.
    const Picture beam = Load("laser_part.png");
    ASSERT_TRUE(beam.ok);
    for (int x = 0; x < beam.width; ++x) {
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(beam.At(x, 0)[c], beam.At(x, beam.height - 1)[c], 3) << x;
    }
}

TEST(Pictures, AdditivePicturesFadeToBlackAtTheirEdges) {
    struct Case {
        const char* name;
        bool sides;      // left and right edges
        bool topBottom;  // top and bottom edges
    };
    const Case cases[] = {
        {"effect02.png", true, true},       {"passive_attack_eff.png", true, true}, {"title_eff.png", true, true},
        {"effect01.png", true, false},      {"laser_top.png", true, false},         {"laser_part.png", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = Load(c.name);
        ASSERT_TRUE(p.ok);
        EXPECT_FALSE(p.hasAlpha);
        for (int y = 0; y < p.height; ++y) {
            if (c.sides) {
                EXPECT_LE(MaxChannel(p.At(0, y)), 2) << y;
                EXPECT_LE(MaxChannel(p.At(p.width - 1, y)), 2) << y;
            }
        }
        for (int x = 0; x < p.width && c.topBottom; ++x) {
            EXPECT_LE(MaxChannel(p.At(x, 0)), 2) << x;
            EXPECT_LE(MaxChannel(p.At(x, p.height - 1)), 2) << x;
        }
    }
}

TEST(Pictures, EffectSheetCellsHaveBlackBordersAndFadeOut) {
    for (const Asset& asset : Catalogue()) {
        if (asset.format != Format::Bmp) continue;
        SCOPED_TRACE(asset.name);
        const Picture p = Load(asset.name);
        ASSERT_TRUE(p.ok);
        const int cw = asset.width / asset.columns;
        const int ch = asset.height / asset.rows;
        std::vector<double> light;
        for (int cell = 0; cell < asset.columns * asset.rows; ++cell) {
            const int left = (cell % asset.columns) * cw;
            const int top = (cell / asset.columns) * ch;
            double sum = 0.0;
            for (int y = 0; y < ch; ++y) {
                for (int x = 0; x < cw; ++x) {
                    const uint8_t* px = p.At(left + x, top + y);
                    sum += px[0] + px[1] + px[2];
                    if (x < 2 || y < 2 || x >= cw - 2 || y >= ch - 2) {
                        ASSERT_EQ(MaxChannel(px), 0) << "cell " << cell << " at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(sum, 0.0) << "cell " << cell << " is empty";
            light.push_back(sum);
        }
        if (asset.name != "active_attack_eff.bmp") {
            // One-shot sheets: the first frame is the brightest, the last a faint remainder.
            EXPECT_EQ(std::max_element(light.begin(), light.end()) - light.begin(), 0);
            EXPECT_LT(light.back(), light.front() / 10.0);
        }
    }
}

// Every cell of a glyph sheet holds its glyph with a transparent gutter all round, so that neighbouring
// cells never show in a cut, whether cut exactly or sampled by a scaled rectangle.
TEST(Pictures, GlyphSheetsKeepATransparentGutterInEveryCell) {
    for (const char* name : {"score_font.png", "name_figure_font.png", "name_font.png"}) {
        SCOPED_TRACE(name);
        const Asset& asset = *FindAsset(name);
        const Picture p = Load(name);
        ASSERT_TRUE(p.ok);
        const int cw = asset.width / asset.columns;
        const int ch = asset.height / asset.rows;
        for (int cell = 0; cell < asset.columns * asset.rows; ++cell) {
            const int left = (cell % asset.columns) * cw;
            const int top = (cell / asset.columns) * ch;
            int inked = 0;
            for (int y = 0; y < ch; ++y) {
                for (int x = 0; x < cw; ++x) {
                    const int alpha = p.At(left + x, top + y)[3];
                    if (x == 0 || y == 0 || x == cw - 1 || y == ch - 1) {
                        EXPECT_EQ(alpha, 0) << "cell " << cell << " at " << x << "," << y;
                    }
                    if (alpha > 128) ++inked;
                }
            }
            EXPECT_GT(inked, 20) << "cell " << cell;
        }
    }
}

TEST(Pictures, LetterGridHoldsAToZThenADimEndCell) {
    const Picture p = Load("name_font.png");
    ASSERT_TRUE(p.ok);
    auto brightest = [&](int cell) {
        int best = 0;
        for (int y = 0; y < 28; ++y) {
            for (int x = 0; x < 24; ++x) {
                const uint8_t* px = p.At((cell % 9) * 24 + x, (cell / 9) * 28 + y);
                best = std::max(best, MaxChannel(px) * px[3] / 255);
            }
        }
        return best;
    };
    for (int cell = 0; cell < 26; ++cell) EXPECT_GT(brightest(cell), 200) << cell;
    EXPECT_LT(brightest(26), 160);
}

TEST(Pictures, TitleMaskPassesExactlyTheLogoLetters) {
    const Picture mask = Load("title_mask.png");
    const Picture logo = Load("title_logo.png");
    ASSERT_TRUE(mask.ok);
    ASSERT_TRUE(logo.ok);
    const Coverage glyphs = TitleGlyphs();
    int open = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int blue = mask.At(x, y)[2];
            const bool letter = glyphs.At(x, y) >= 0.5f;
            ASSERT_EQ(blue, letter ? 0 : 255) << x << "," << y;
            if (letter) {
                ++open;
                ASSERT_EQ(logo.At(x, y)[3], 255) << x << "," << y;
            }
            // The logo stays in the top band, clear of the menu and the high score.
            if (y >= 170) {
                ASSERT_EQ(logo.At(x, y)[3], 0) << x << "," << y;
            }
        }
    }
    EXPECT_GT(open, 5000);

    const Picture back = Load("back_mask.png");
    ASSERT_TRUE(back.ok);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(back.At(x, y)[2], 0) << x << "," << y;
    }
}

TEST(Pictures, RotatedSpritesKeepATransparentMargin) {
    for (const char* name : {"player00_0.png", "player00_1.png", "player00_2.png", "player00_3.png", "blaz.png",
                             "satellite.png", "shield_eff.png", "enemy00_0.png", "enemy01_0.png", "enemy02_0.png",
                             "enemy03.png", "enemy04.png", "passive_eff.png", "title_cursor.png",
                             "ranking_arrow.png"}) {
        SCOPED_TRACE(name);
        const Picture p = Load(name);
        ASSERT_TRUE(p.ok);
        ASSERT_TRUE(p.hasAlpha);
        for (int i = 0; i < p.width; ++i) {
            EXPECT_EQ(p.At(i, 0)[3], 0) << i;
            EXPECT_EQ(p.At(i, p.height - 1)[3], 0) << i;
        }
        for (int i = 0; i < p.height; ++i) {
            EXPECT_EQ(p.At(0, i)[3], 0) << i;
            EXPECT_EQ(p.At(p.width - 1, i)[3], 0) << i;
        }
    }
}

// A pointed sprite is narrower a quarter of the way in from its point than a quarter of the way in from
// its other end.
TEST(Pictures, PointedSpritesPointWhereTheGameAimsThem) {
    struct Case {
        const char* name;
        bool alongX;   // the point lies on the x axis (else y)
    };
    for (const Case& c : {Case{"enemy00_0.png", true}, Case{"enemy04.png", false}, Case{"ranking_arrow.png", true}}) {
        SCOPED_TRACE(c.name);
        const Picture p = Load(c.name);
        ASSERT_TRUE(p.ok);
        const int length = c.alongX ? p.width : p.height;
        const int span = c.alongX ? p.height : p.width;
        auto opaque = [&](int along, int across) {
            return (c.alongX ? p.At(along, across) : p.At(across, along))[3] > 128;
        };
        int first = length;
        int last = -1;
        for (int a = 0; a < length; ++a) {
            for (int b = 0; b < span; ++b) {
                if (opaque(a, b)) {
                    first = std::min(first, a);
                    last = std::max(last, a);
                }
            }
        }
        ASSERT_LT(first, last);
        auto width = [&](int a) {
            int n = 0;
            for (int b = 0; b < span; ++b) n += opaque(a, b) ? 1 : 0;
            return n;
        };
        const int quarter = (last - first) / 4;
        EXPECT_LT(width(last - quarter), width(first + quarter));  // the point is at +x or +y
    }
    // The beam's head is brightest at its bottom edge, which faces the player.
    const Picture head = Load("laser_top.png");
    ASSERT_TRUE(head.ok);
    int brightestRow = 0;
    for (int y = 0; y < head.height; ++y) {
        if (MaxChannel(head.At(8, y)) > MaxChannel(head.At(8, brightestRow))) brightestRow = y;
    }
    EXPECT_GE(brightestRow, head.height * 3 / 4);
}

TEST(Pictures, DisplayOverlaysAreTranslucent) {
    const Picture band = Load("black_area.png");
    ASSERT_TRUE(band.ok);
    EXPECT_NEAR(band.At(320, 10)[3], 176, 4);
    EXPECT_NEAR(band.At(320, 60)[3], 176, 4);
    EXPECT_LE(band.At(320, 99)[3], 8);
    const Picture mask = Load("gauge_mask.png");
    ASSERT_TRUE(mask.ok);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) ASSERT_NEAR(mask.At(x, y)[3], 176, 2) << x << "," << y;
    }
}

}  // namespace
}  // namespace assets
