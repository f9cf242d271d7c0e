#pragma once

// Where a window's edge goes so that it sits in the middle of the screen along one axis: half of
// what the screen has to spare, (screen - window) / 2, as a true division held as a single, so an
// odd difference gives a half twip. Nothing clamps it: a window larger than the screen gets a
// negative edge and overhangs both sides equally. Both lengths are in twips.
//
// Raises FloatError (after FloatCheck) when its own arithmetic signals an invalid operation or
// an overflow, which finite window and screen sizes never do; signals left over from earlier
// work are cleared first.
float CentredEdge(float screenLength, float windowLength);
