/*
 * Places and tests one segment of the green gem's beam. Each update recomputes the four corners in
 * single precision from the owner's position and aim, then moves the segment on by its speed. The
 * same corners serve the additive draw and the circle hit test. The segment reports false once it
 * is wholly off the field, so its gem can drop it.
 */
#include "framework/draw_control.h"
#include "kit/graphics/draw_state.h"
#include "kit/graphics/drawing.h"
#include "kit/graphics/vector_rotation.h"
#include "play/green_vorl.h"
#include "play/hit_geometry.h"

namespace {

// The corner maths runs in float, so the corners carry single-precision rounding when they are
// widened back to PlayReal.
float Single(PlayReal value) { return static_cast<float>(value.Raw()); }

constexpr float kHalfLength = 32.0f;
constexpr float kProvisionalHalfLength = 24.0f;

// The corners (-w/2, -h), (w/2, -h), (w/2, h), (-w/2, h) with y moved on by travel, turned by the angle in
// radians, then moved by offset: all in single precision.
void PlaceCorners(PlayReal width, float halfLength, PlayReal travel, float radians, const PlayPoint& offset,
                  PlayReal cornerX[4], PlayReal cornerY[4]) {
    const float halfWidth = Single(width / 2);
    const float local[4][2] = {{-halfWidth, -halfLength}, {halfWidth, -halfLength}, {halfWidth, halfLength},
                               {-halfWidth, halfLength}};
    for (int i = 0; i < 4; ++i) {
        kit::Vector3 corner{local[i][0], local[i][1], 0.0f};
        // Travel shifts the segment along its own length before the turn, so it moves outward
        // along the aim: with travel 40 the corners' y runs from 8 to 72 before rotation.
        corner.y += Single(travel);
        kit::VectorRotationZ(&corner, &corner, radians);
        corner.x += Single(offset.x);
        corner.y += Single(offset.y);
        corner.z += Single(offset.z);
        cornerX[i] = PlayReal(static_cast<double>(corner.x));
        cornerY[i] = PlayReal(static_cast<double>(corner.y));
    }
}

bool Outside(PlayReal x, PlayReal y) { return x < -50 || x > 690 || y < -50 || y > 530; }

}  // namespace

GreenVorl::Laser::Laser(int image, PlayReal angle, PlayReal width, PlayReal speed,
                        const ZUV::weak_object<PublicData>& publicData)
    : DrawObj(kDrawLayer), image(image), speed(speed), width(width), publicData(publicData) {
    PlaceCorners(width, kProvisionalHalfLength, travel, Single(angle), PlayPoint{}, cornerX, cornerY);
}

bool GreenVorl::Laser::Update(const PlayPoint& ownerPos, PlayReal ownerAngleDeg) {
    // Here the owner's degrees are converted to radians and the owner's position is the offset,
    // unlike the constructor.
    PlaceCorners(width, kHalfLength, travel, Single(ownerAngleDeg * ZUV::kDegreeToRadian), ownerPos, cornerX,
                 cornerY);
    // Corners 0 and 2 are opposite, so their midpoint is the segment's middle, which the laser
    // flash and the wipe test use.
    centre.x = (cornerX[2] + cornerX[0]) * 0.5;
    centre.y = (cornerY[2] + cornerY[0]) * 0.5;
    // Travel grows after the corners are placed, so each update places the segment at the travel
    // the previous update left it.
    travel += speed;
    for (int i = 0; i < 4; ++i) {
        // A single corner still inside the widened bounds keeps the segment; it reports false only
        // when all four are out.
        if (!Outside(cornerX[i], cornerY[i])) return true;
    }
    return false;
}

void GreenVorl::Laser::Draw() {
    kit::SetDrawBlendMode(kit::KIT_BLENDMODE_ADD, 255);
    kit::DrawModiGraphF(Single(cornerX[0]), Single(cornerY[0]), Single(cornerX[1]), Single(cornerY[1]),
                        Single(cornerX[2]), Single(cornerY[2]), Single(cornerX[3]), Single(cornerY[3]), image, 1);
}

bool GreenVorl::Laser::HitTest(const PlayPoint& circleCentre, PlayReal radius) const {
    const PlayPoint quad[4] = {{cornerX[0], cornerY[0], 0},
                               {cornerX[1], cornerY[1], 0},
                               {cornerX[2], cornerY[2], 0},
                               {cornerX[3], cornerY[3], 0}};
    // The corners go in their stored order, round the quad's edge.
    return CircleQuadHit(circleCentre, quad, radius);
}
