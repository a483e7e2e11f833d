// The client's metrics and the two windows laid out in them: the status row
// (a grid window of one row) above the play (a buffer window), in whole
// pixels, as the clients of the RemGlk protocol expect them.
#pragma once

#include <string>

#include "frontends/json/json_reader.h"

namespace yol::remglk {

// The sizes a client measured, in pixels (nominal units for a text client).
struct Metrics {
  double width = 0;
  double height = 0;
  double gridCharWidth = 1;
  double gridCharHeight = 1;
  double gridMarginX = 0;
  double gridMarginY = 0;
  double outSpacingX = 0;
  double outSpacingY = 0;
  double inSpacingY = 0;
};

// Reads the metrics of an init or arrange event: width and height are
// needed, every other size has its default, and a shorthand (charwidth,
// margin, spacing, ...) stands for the sizes it names unless those are
// given themselves. False with a reason for a metrics that is not an object
// or a size that is not a number.
bool ReadMetrics(const json::Value* metrics, Metrics& out, std::string& reason);

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct Layout {
  Box grid;
  int gridColumns = 0;  // the status row's width in characters
  Box buffer;
};

Layout LayOut(const Metrics& metrics);

}  // namespace yol::remglk
