/*
 * Works out the light that leaves a pixel from the depth, diffuse and material layers, for
 * comparison with the real renderer. Pixel's constructor derives the normal, the curvature, the
 * direction to the eye and the material once, and each lighting method then returns its own share,
 * with 1 as full brightness. Adding the shares is left to the caller, who passes the sum to
 * exposed for the scale of 0 to 255. The free functions supply the vector arithmetic and the
 * filtered reads from mipmaps.
 */
#pragma once

// The lighting model as plainly as it can be written: one pixel at a time, in double precision, and
// with none of the compositor's code.

#include "zarvo/gui/pbrlayers.h"

#include <cmath>
#include <valarray>

namespace reference {

using Triple = std::valarray<double>;

inline double dot(const Triple& a, const Triple& b) {
    return (a * b).sum();
}
// The vector must not be zero, as its length is the divisor.
inline Triple unit(const Triple& v) {
    return v / std::sqrt(dot(v, v));
}
inline double clamp01(double q) {
    return std::clamp(q, 0.0, 1.0);
}
// Sets negative components to zero: -0.4 gives (-0.4 + 0.4) / 2 = 0, while 0.6 stays 0.6.
inline Triple positive(const Triple& v) {
    return (v + std::abs(v)) / 2.0;
}

inline Triple values(zarvo::RGBA p) {
    return {double(p.r), double(p.g), double(p.b)};
}
// Depth travels in the first component only, so that the same filters serve both pixel types;
// readers take [0].
inline Triple values(zarvo::L16 p) {
    return {double(p.l), 0, 0};
}

template <class Pixel>
Triple texel(zarvo::ImageRef<const Pixel> image, double x, double y) {
    // Coordinates outside the image repeat its edge. The image needs at least one pixel each way,
    // or the clamp's bounds would be reversed.
    return values(image(std::clamp(int(x), 0, image.width - 1), std::clamp(int(y), 0, image.height - 1)));
}

template <class Pixel>
Triple bilinear(const zarvo::Mipmap<Pixel>& mipmap, int level, double x, double y) {
    // Positions are in level 0 pixels with centres at one half, and levels past the last one use
    // the last. For example, x = 10.5 on level 1 becomes 5.25 - 0.5 = 4.75, a quarter of texel 4
    // and three quarters of texel 5.
    level = std::min(level, mipmap.levelCount() - 1);
    x = std::max(0.0, std::ldexp(x, -level) - 0.5);
    y = std::max(0.0, std::ldexp(y, -level) - 0.5);
    const double fx = x - std::floor(x), fy = y - std::floor(y);
    // The return type is spelled out because valarray arithmetic may yield a proxy that refers to
    // temporaries, which would be gone after the return.
    const auto row = [&](double v) -> Triple {
        return texel(mipmap.level(level), x, v) * (1 - fx) + texel(mipmap.level(level), x + 1, v) * fx;
    };
    return row(y) * (1 - fy) + row(y + 1) * fy;
}

/// Catmull-Rom through the values of `p` at the four whole numbers around `x`.
template <class Points>
Triple spline(double x, Points p) {
    // Near a border p is asked for positions such as -2, so it must accept them, as texel does.
    // Halfway between two points the weights are -0.0625, 0.5625, 0.5625 and -0.0625.
    const double i = std::floor(x), t = x - i;
    const Triple p0 = p(i - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
    return (-0.5 * p0 + 1.5 * p1 - 1.5 * p2 + 0.5 * p3) * (t * t * t) +
           (p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3) * (t * t) + (0.5 * p2 - 0.5 * p0) * t + p1;
}

inline Triple bicubic(const zarvo::Mipmap<zarvo::RGBA>& mipmap, int level, double x, double y) {
    level = std::min(level, mipmap.levelCount() - 1);
    // Splines along each row first, then across the four rows. The negative weights can undershoot
    // next to a bright spot, hence the cut at zero after both passes.
    return positive(spline(std::ldexp(y, -level) - 0.5, [&](double v) {
        return spline(std::ldexp(x, -level) - 0.5,
                      [&](double u) { return texel(mipmap.level(level), u, v); });
    }));
}

struct Settings {
    double ambient = 0.08125, skyAmount = 0.52, threshold = 1, ratio = 0.3;
    Triple color1 = {0.325, 0.325, 0.325}, color2 = {0.481, 0.481, 0.481}, color3 = {0.26, 0.26, 0.26};
    Triple direction2 = unit({0, 10, 1}), direction3 = unit({0, 10, 1});
};

/// Each kind of light that leaves one pixel.
class Pixel {
public:
    // Layers and settings are kept by reference and must outlive the pixel. The letters a to i
    // below are the 3 x 3 depths around it, row by row, with e in the middle.
    Pixel(const zarvo::PBRLayers& layers, const Settings& settings, int x, int y)
        : layers_(layers), settings_(settings), x_(x), y_(y) {
        const double a = depth(-1, -1), b = depth(0, -1), c = depth(1, -1);
        const double d = depth(-1, 0), e = depth(0, 0), f = depth(1, 0);
        const double g = depth(-1, 1), h = depth(0, 1), i = depth(1, 1);
        const double gx = (0.118115529 * (f - d) + 0.0366069488 * (c - a + i - g)) / 4655;
        const double gy = (0.118115529 * (h - b) + 0.0366069488 * (g - a + i - c)) / 4655;
        // The x axis points right and y up, against the image's rows: where the depth grows
        // downwards the surface faces the top. Equal depths give (0, 0, 1).
        normal_ = unit({-gx, gy, 0.382658839});
        // Squared second differences across and down, so bumps and dents count alike. A pixel 256
        // above flat surroundings gives (-2)² + (-2)² = 8, and an even slope gives 0.
        curvature_ = std::pow((a + d + g - 2 * (b + e + h) + c + f + i) / 256, 2) +
                     std::pow((a + b + c - 2 * (d + e + f) + g + h + i) / 256, 2);

        const auto diffuse = layers.diffuse.level(0);
        base_ = values(diffuse(x, y)) / 255.0;
        eye_ = unit({0.5 - double(x) / diffuse.width, double(y) / diffuse.height - 0.5, 1});
        const zarvo::RGBA material = layers.material.level(0)(x, y);
        rough_ = material.r / 255.0;
        metal_ = material.g / 255.0;
        specular_ = material.b / 255.0;
    }

    Triple ambient() const {
        // Compares the pixel with the mean of four ever wider blurs of the depth. At or above that
        // mean it gets the full ambient light, 11520 below it half, and from 23040 below it none.
        double around = 0;
        for (int k = 1; k <= 4; ++k)
            around += bilinear(layers_.depth, k, x_ + 0.5, y_ + 0.5)[0] / 4;
        return base_ * (clamp01((depth(0, 0) - around + 23040) / 23040) * settings_.ambient);
    }

    Triple oblique() const {
        double light = 0;
        // Walks ten pixels diagonally up to the right and to the left, dimming the light where the
        // surface rises above the ray. Nearer steps weigh more, and with nothing in the way the
        // weights add up to 1: 0.181 * 3.25 * 1.7.
        for (int k = 1; k <= 10; ++k) {
            const double right = clamp01(1 + (depth(0, 0) + k - depth(k, -k)) / 15360);
            const double left = clamp01(1 + (depth(0, 0) + k - depth(-k, -k)) / 15360);
            light += 0.181000292 * std::pow(0.78, k) * (right + 0.7 * left);
        }
        return base_ * settings_.color1 * light;
    }

    Triple directional() const {
        // A surface that faces the light gets exactly 1 whatever its roughness, since h = 1
        // cancels the divisor. Roughness lowers t and so lets the light reach further round.
        const double h = dot(normal_, settings_.direction2) * 0.5 + 0.5, t = 0.24 - rough_ * 0.5;
        return base_ * settings_.color2 * ((h - t) / (1 - t));
    }

    Triple highlight() const {
        // Smoother surfaces get a larger exponent and a tighter highlight. Curvature lowers it to
        // e2, and the factor (e2 + 1) / (e + 1) dims the widened lobe accordingly; on flat ground
        // both are equal and the factor is 1.
        const double e = std::exp(5.5 * (1 - rough_)) * 0.8 * 2.8, e2 = e / (curvature_ * e * 0.00004 + 1);
        const double lobe = std::pow(std::max(0.001, dot(normal_, unit(eye_ + settings_.direction3))), e2);
        return base_ * settings_.color3 *
               ((1 - 0.5 * metal_) * 10 * (1 - rough_) * lobe * (e2 + 1) / (e + 1) * specular_);
    }

    Triple reflection(const zarvo::Mipmap<zarvo::RGBA>& sky) const {
        const double width = sky.level(0).width, height = sky.level(0).height;
        // This is the mirrored direction with its sign reversed, which is why u subtracts r[0] and
        // v adds r[1].
        const Triple r = eye_ - 2 * dot(normal_, eye_) * normal_;
        const double u = (0.5 - 0.5 * r[0]) * (width - 1) + 0.5, v = (0.5 * r[1] + 0.5) * (height - 1) + 0.5;
        const double q = 1 + curvature_ * width * height * 0.00001;
        // The bracket approximates the base 2 logarithm with straight pieces: q = 6 gives 2 + 6 /
        // 4 - 1 = 2.5. Since q is at least 1 it can't turn negative.
        const double lod = rough_ * 6 + 0.5 * (std::ilogb(q) + std::ldexp(q, -std::ilogb(q)) - 1);
        const double t = lod - std::floor(lod);
        const Triple color = bilinear(sky, int(lod), u, v) * (1 - t) + bilinear(sky, int(lod) + 1, u, v) * t;
        return base_ * color * (metal_ * settings_.skyAmount / 255);
    }

    /// `noise` is the dither's byte for this pixel.
    Triple glow(int noise) const {
        // The noise sways only the widest blur, by up to 38 percent either way: its factor runs
        // from 0.6175 at 0 to 1.3825 at 255.
        Triple sum = bicubic(layers_.diffuse, 4, x_ + 0.5, y_ + 0.5);
        sum += bicubic(layers_.diffuse, 5, x_ + 0.5, y_ + 0.5) * (1 + (noise - 127.5) * 0.003);
        for (int k = 1; k <= 3; ++k)
            sum += bilinear(layers_.diffuse, k, x_ + 0.5, y_ + 0.5);
        return sum * 0.00134;
    }

    /// From 0 to 255, before the fraction is cut off.
    Triple exposed(const Triple& light) const {
        // What exceeds the threshold is weighed into one brightness and spread over all channels,
        // so strong colours drift towards white. By default, light of {3, 0, 0} has 2 * 0.212655 =
        // 0.425 over and adds 0.043 to each.
        const double over = dot(positive(light - settings_.threshold), {0.212655, 0.715158, 0.072187});
        const Triple out = (light + over * settings_.ratio / 3) * 255.99;
        return out.apply([](double z) { return std::clamp(z, 0.0, 255.0); });
    }

private:
    double depth(int dx, int dy) const { return texel(layers_.depth.level(0), x_ + dx, y_ + dy)[0]; }

    const zarvo::PBRLayers& layers_;
    const Settings& settings_;
    int x_, y_;
    Triple normal_, base_, eye_;
    double curvature_, rough_, metal_, specular_;
};

} // namespace reference
