/*
 * Animates and draws a hint that shows one parameter's value while it is edited. Parameter events
 * only set atomic flags; onAnimate consumes them, refreshes the text, moves the visibility and
 * asks for a redraw when one of these changed. onDrawBufferedPBR turns the visibility into two
 * successive phases, and drawPlate places the plate and its text for them.
 */
#include "zarvo/pbrwidgets/paramhint.h"

#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/painting.h"

namespace zarvo {
namespace {

/// Beyond 0 and 1 the blend runs on past its ends, and saturates.
RGBA blend(RGBA start, RGBA end, float b) {
    // From 90 to 245 at b = -0.8 the sum is 162 - 196 = -34, which saturates to 0.
    const auto channel = [b](std::uint8_t from, std::uint8_t to) {
        return saturateByte(roundToInt(float(from) * (1 - b) + float(to) * b));
    };
    return {channel(start.r, end.r), channel(start.g, end.g), channel(start.b, end.b),
            channel(start.a, end.a)};
}

} // namespace

UIParamHint::UIParamHint(UIContext& context, Parameter& parameter, const Font& font)
    : UIBufferedElementPBR(context, flagPBR | flagAnimated), param_(parameter), hintFont_(font) {
    // The flags and the listener are initialised before this body runs, so events may come from
    // here on.
    watch_.add(&parameter);
}

ValueText UIParamHint::paramString() const {
    ValueText text;
    text.appendValue(param_).append(" ").append(param_.label());
    return text;
}

void UIParamHint::onAnimate(double dt, double) {
    const bool editing = editing_.load();
    bool changed = true;
    // Reads and clears the flag in one step, so that a change raised just afterwards is kept for
    // the next call. It is cleared outside an edit too, where the change is dropped.
    changed = valueChanged_.compare_exchange_strong(changed, false);
    if (editing) {
        sinceLastEdit_ = 0;
        if (changed)
            shownText_ = paramString();
    }

    // sinceLastEdit_ starts at infinity, so a new hint rests at 0. An edit resets it, and the
    // target stays 1 until lingerSeconds have passed.
    const float target = lingerSeconds > sinceLastEdit_ ? 1.0f : 0.0f;
    if (visibility_ < target) {
        visibility_ = std::min(target, float(visibility_ + dt / showSeconds));
        setDirtyWhole();
    } else if (visibility_ > target) {
        visibility_ = std::max(target, float(visibility_ - dt / hideSeconds));
        setDirtyWhole();
    } else if (editing && changed) {
        setDirtyWhole();
    }
    sinceLastEdit_ += dt;
}

// The plate grows from the bottom in the first half of the rise, then brightens, lifts and enlarges its
// text in the second.
void UIParamHint::onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                                    ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                                    ImageRef<L8> materialOpacity) {
    // At a visibility of 0.25, risen is 0.5 and grown is -0.5; at 0.75 they are 1 and 0.5. So
    // grown is negative throughout the first half.
    const float risen = std::clamp(2 * visibility_, 0.0f, 1.0f), grown = 2 * visibility_ - 1;
    const float w = float(diffuse.width), h = float(diffuse.height), top = h - risen * h;

    aaFillRectFloat(material, 0, 0, w, top, shellMaterial, shellMaterialAlpha);
    if (diffuse.width > 0 && risen > 0) {
        aaFillRectFloat(depth, 0, top, w, h, {0});
        aaFillRectFloat(diffuse, 0, top, w, h, shellDiffuse);
        drawPlate(diffuse, depth, material, grown, top);
    }
    const L8 opacity{std::uint8_t(roundToInt(risen * 255))};
    for (const ImageRef<L8> layer : {diffuseOpacity, depthOpacity, materialOpacity})
        layer.fill(opacity);
}

void UIParamHint::drawPlate(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material, float grown,
                            float top) {
    const float w = float(diffuse.width), h = float(diffuse.height);
    const float scale = 0.8f + 0.2f * grown;
    const float mx = (w - scale * w) * 0.5f, my = (h - scale * h) * 0.5f;
    const float x1 = std::max(mx, 0.0f), y1 = std::max(my, top), x2 = std::min(w - mx, w),
                y2 = std::min(h - my, h);
    const Box plate{truncateToInt(x1 + 0.5f), truncateToInt(y1 + 0.5f), truncateToInt(x2 + 0.5f),
                    truncateToInt(y2 + 0.5f)};
    // Early in the rise the plate has no height yet: at visibility 0.05 in a height of 100, top is
    // 90 but y2 is 81.
    if (plate.empty())
        return;

    // Clamped below because grown may be negative: at -0.5 the default depths give -25000, drawn
    // as 0.
    const float plateDepth = float(plateDepthStart) + float(plateDepthEnd - plateDepthStart) * grown;
    aaFillRectFloat(depth, x1, y1, x2, y2, {std::uint16_t(std::clamp(truncateToInt(plateDepth), 0, 65535))});
    aaFillRectFloat(material, x1, y1, x2, y2, plateMaterial);
    aaFillRectFloat(diffuse, x1, y1, x2, y2, blend(plateDiffuseStart, plateDiffuseEnd, grown));

    // The baseline sits half an x-height below the centre, so that the lower case is centred on the plate.
    const float size = scale * labelSize;
    const float centerX = (x1 + x2) * 0.5f, centerY = (y1 + y2) * 0.5f + hintFont_.getHeightOfx(size) * 0.5f;
    fillTextInAreas(diffuse, {&plate, 1}, shownText(),
                    {hintFont_, size, 0, blend(textDiffuseStart, textDiffuseEnd, grown),
                     HorizontalAlignment::center, VerticalAlignment::baseline},
                    centerX, centerY);
}

} // namespace zarvo
