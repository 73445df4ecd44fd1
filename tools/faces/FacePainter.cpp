// The eight bits of (number - 1) choose skin, hair colour, headwear, beard and mouth, each
// visible whatever the others are (eyebrows keep the hair colour in sight under any hat);
// background, clothes, eye colour and hair cut vary on top for a livelier set.
#include "FacePainter.h"

#include <stdexcept>

namespace kelvar::faces {
namespace {

// Start of each colour's run in FacePalette, whose rows must keep this order. A run marked 4 holds
// four variants, so base + 0..3 stays inside it; the last, kClothes + 3, is index 31.
enum Colour : std::uint8_t {
    kBackground = 0, // 4
    kSkin = 4,       // 4
    kSkinShadow = 8, // 4
    kHair = 12,      // 4
    kIris = 16,      // 4
    kWhite = 20,
    kBlack = 21,
    kLips = 22,
    kHood = 23,
    kGold = 24,
    kSteel = 25,
    kSteelDark = 26,
    kGem = 27,
    kClothes = 28, // 4
};

// FeaturesOf casts numbers to these, so the order decides which face gets what. Headwear fills its
// two bits exactly; a fifth value would never be chosen.
enum class Headwear { None, Hood, Crown, Helmet };
enum class Cut { Short, Long, Bald };

struct Features {
    int skin;
    int hair;
    Headwear headwear;
    bool beard;
    bool smile;
    int background;
    int clothes;
    int iris;
    Cut cut;
};

// Takes number 1..256. For number 100, i is 99 (binary 01100011): skin 3, hair 0, Crown, a beard
// and no smile; then background 298 % 4 = 2, clothes 19 % 4 = 3, iris 105 % 4 = 1 and cut Short.
Features FeaturesOf(int number)
{
    const int i = number - 1;
    // The values are matched to the members of Features by position, so reordering either list
    // changes the faces without a compile error.
    return Features {
        i & 3,
        (i >> 2) & 3,
        static_cast<Headwear>((i >> 4) & 3),
        ((i >> 6) & 1) != 0,
        ((i >> 7) & 1) != 0,
        (i * 3 + i / 64) % 4,
        (i / 5) % 4,
        (i + i / 16) % 4,
        static_cast<Cut>((i / 3) % 3),
    };
}

std::uint8_t Pick(Colour base, int variant) { return static_cast<std::uint8_t>(base + variant); }

void DrawBehindHead(IndexedImage& img, const Features& f)
{
    // The centre lies below the 64 rows, so only the top of the ellipse shows, as shoulders from
    // about row 51 down.
    img.FillEllipse(32, 66, 26, 15, Pick(kClothes, f.clothes));
    // A hood takes the place of long hair here, so the two are not drawn together behind the head.
    if (f.headwear == Headwear::Hood)
        img.FillEllipse(32, 31, 21, 25, kHood);
    else if (f.cut == Cut::Long)
        img.FillEllipse(32, 34, 18, 22, Pick(kHair, f.hair));
    img.FillRect(27, 44, 37, 54, Pick(kSkinShadow, f.skin));
    img.FillEllipse(18, 30, 2.5, 4, Pick(kSkinShadow, f.skin));
    img.FillEllipse(46, 30, 2.5, 4, Pick(kSkinShadow, f.skin));
}

void DrawHead(IndexedImage& img, const Features& f)
{
    img.FillEllipse(32, 30, 14, 17, Pick(kSkin, f.skin));
    // Row 19 ends the hair cap. The whole ellipse would reach about row 28 and cover the forehead.
    if (f.cut != Cut::Bald)
        img.FillEllipse(32, 20, 15, 9, Pick(kHair, f.hair), -1000, 19);
    // Eyebrows.
    img.FillRect(23, 24, 29, 25, Pick(kHair, f.hair));
    img.FillRect(35, 24, 41, 25, Pick(kHair, f.hair));
    // Adding 0.5 centres the white on the middle of pixel cx. White, iris and pupil must follow in
    // this order, each smaller and covering part of the one before.
    for (int cx : { 26, 38 }) {
        img.FillEllipse(cx + 0.5, 28.5, 3.2, 2, kWhite);
        img.FillRect(cx - 1, 28, cx + 1, 29, Pick(kIris, f.iris));
        img.Set(cx, 28, kBlack);
    }
    img.FillRect(32, 29, 32, 35, Pick(kSkinShadow, f.skin));
    img.FillRect(31, 35, 33, 35, Pick(kSkinShadow, f.skin));
}

void DrawBeardAndMouth(IndexedImage& img, const Features& f)
{
    // Starting at row 37 keeps the beard clear of the nose, which ends at row 35. The mouth is
    // drawn afterwards so that the beard does not hide it.
    if (f.beard) {
        img.FillEllipse(32, 41, 13, 8, Pick(kHair, f.hair), 37, 1000);
        img.FillRect(27, 38, 37, 39, Pick(kHair, f.hair));
    }
    if (f.smile) {
        img.FillRect(29, 42, 35, 42, kLips);
        img.Set(28, 41, kLips);
        img.Set(36, 41, kLips);
        img.Set(27, 40, kLips);
        img.Set(37, 40, kLips);
    } else {
        img.FillRect(28, 41, 36, 41, kLips);
    }
}

// Nothing here touches the eyebrows on rows 24 and 25: the helmet's rim ends at row 20 and its
// nose guard fills only columns 31..33, between them.
void DrawHeadwear(IndexedImage& img, const Features& f)
{
    switch (f.headwear) {
    case Headwear::None:
        break;
    case Headwear::Hood:
        img.FillEllipse(32, 21, 17, 10, kHood, -1000, 19);
        break;
    case Headwear::Crown:
        img.FillRect(19, 11, 45, 15, kGold);
        for (int x : { 19, 25, 31, 37, 43 })
            img.FillTriangle(x, 11, x + 3, 3, x + 6, 11, kGold);
        img.FillRect(31, 12, 33, 14, kGem);
        break;
    case Headwear::Helmet:
        img.FillEllipse(32, 20, 16, 12, kSteel, -1000, 19);
        img.FillRect(16, 18, 48, 20, kSteelDark);
        img.FillRect(31, 21, 33, 32, kSteelDark);
        break;
    }
}

} // namespace

const std::array<Rgb, kPaletteSize>& FacePalette()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::array<Rgb, kPaletteSize> palette = { {
        { 70, 90, 140 }, { 90, 120, 80 }, { 130, 80, 80 }, { 110, 100, 130 },    // background
        { 250, 220, 190 }, { 225, 180, 140 }, { 180, 130, 90 }, { 120, 80, 55 }, // skin
        { 220, 185, 155 }, { 195, 150, 110 }, { 150, 105, 70 }, { 95, 60, 40 },  // skin shadow
        { 40, 30, 20 }, { 140, 90, 40 }, { 225, 195, 105 }, { 190, 70, 30 },     // hair
        { 60, 110, 200 }, { 90, 60, 30 }, { 60, 140, 70 }, { 120, 120, 120 },    // iris
        { 245, 245, 245 }, { 10, 10, 10 }, { 170, 60, 60 },                      // white, black, lips
        { 100, 70, 45 }, { 230, 190, 40 }, { 160, 165, 175 }, { 100, 105, 115 }, // hood, gold, steel
        { 200, 30, 40 },                                                         // gem
        { 60, 60, 120 }, { 120, 40, 40 }, { 50, 100, 60 }, { 90, 70, 50 },       // clothes
    } };
    return palette;
}

IndexedImage DrawFace(int number)
{
    if (number < 1 || number > kFaceCount)
        throw std::out_of_range("face number must be 1..256");
    const Features f = FeaturesOf(number);
    IndexedImage img(kFaceSize, kFaceSize, Pick(kBackground, f.background));
    // Later shapes overwrite earlier ones, so the calls run from back to front.
    DrawBehindHead(img, f);
    DrawHead(img, f);
    DrawBeardAndMouth(img, f);
    DrawHeadwear(img, f);
    return img;
}

} // namespace kelvar::faces
