#include "frontends/remglk/layout.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace yol::remglk {
namespace {

// The largest size taken: a client's pixels fit an int many times over.
constexpr double kLargest = 1e6;

// The first of the names the metrics give, most specific first; false with
// a reason when it is not a number.
bool Size(const json::Object& metrics, std::initializer_list<std::string_view> names, double& out,
          std::string& reason) {
  for (const std::string_view name : names) {
    const json::Value* value = metrics.Find(name);
    if (value == nullptr) continue;
    if (value->kind != json::Value::Kind::kNumber) {
      reason = "the metrics' \"" + std::string(name) + "\" is not a number";
      return false;
    }
    out = std::clamp(value->number, 0.0, kLargest);
    return true;
  }
  return true;
}

int Whole(double pixels) { return static_cast<int>(pixels); }

}  // namespace

bool ReadMetrics(const json::Value* metrics, Metrics& out, std::string& reason) {
  if (metrics == nullptr || metrics->kind != json::Value::Kind::kObject) {
    reason = "an event with metrics needs a \"metrics\" object";
    return false;
  }
  const json::Object& m = *metrics->object;
  if (m.Find("width") == nullptr || m.Find("height") == nullptr) {
    reason = "the metrics need a \"width\" and a \"height\"";
    return false;
  }
  Metrics read;
  const bool ok = Size(m, {"width"}, read.width, reason) && Size(m, {"height"}, read.height, reason) &&
                  Size(m, {"gridcharwidth", "charwidth"}, read.gridCharWidth, reason) &&
                  Size(m, {"gridcharheight", "charheight"}, read.gridCharHeight, reason) &&
                  Size(m, {"gridmarginx", "gridmargin", "marginx", "margin"}, read.gridMarginX, reason) &&
                  Size(m, {"gridmarginy", "gridmargin", "marginy", "margin"}, read.gridMarginY, reason) &&
                  Size(m, {"outspacingx", "outspacing", "spacingx", "spacing"}, read.outSpacingX, reason) &&
                  Size(m, {"outspacingy", "outspacing", "spacingy", "spacing"}, read.outSpacingY, reason) &&
                  Size(m, {"inspacingy", "inspacing", "spacingy", "spacing"}, read.inSpacingY, reason);
  if (!ok) return false;
  out = read;
  return true;
}

Layout LayOut(const Metrics& metrics) {
  const int left = Whole(std::ceil(metrics.outSpacingX));
  const int top = Whole(std::ceil(metrics.outSpacingY));
  const int right = std::max(left, Whole(std::floor(metrics.width - metrics.outSpacingX)));
  const int bottom = std::max(top, Whole(std::floor(metrics.height - metrics.outSpacingY)));
  const int status_height = Whole(std::ceil(metrics.gridCharHeight + metrics.gridMarginY));
  const int gap = Whole(std::ceil(metrics.inSpacingY));
  Layout layout;
  layout.grid = {left, top, right - left, status_height};
  // A character cell of no width would give a row of any length: it counts
  // as one pixel.
  const double cell = std::max(metrics.gridCharWidth, 1e-3);
  layout.gridColumns = std::max(0, Whole(std::floor((right - left - metrics.gridMarginX) / cell)));
  const int buffer_top = top + status_height + gap;
  layout.buffer = {left, buffer_top, right - left, std::max(0, bottom - buffer_top)};
  return layout;
}

}  // namespace yol::remglk
