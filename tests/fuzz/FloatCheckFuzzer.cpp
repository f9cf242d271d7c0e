// The two ways of checking floating-point arithmetic: every checked computation of the cores run
// under both, on the same input.
//
// This project builds the shell core so that each check judges the processor's flags, as the
// desktop does, and takes the verdict of the values too, as WebAssembly does; the first check at
// which the two disagree ends the run with a report (see shell/core/FloatCheck.cpp). Up to that
// check both ways take the same path, so agreement at every check means the same verdict: the
// same FloatError at the same place, or none, and the same results. The other harnesses run
// under the same build, and this one drives every checked computation with wide inputs:
//
// - the centring, CentredEdge, with any finite sizes (screens and windows have finite sizes);
// - DamageAtRange with any yield, range, factor and location, infinities and NaNs included;
// - RollDie with any number of faces, on draws from the input;
// - the nuclear press, PressCalculate, on any two texts and location;
// - the rodazod press, RollVariant, whose location, speed and weapon-count arithmetic is checked.
//
// Input: centring sizes (two singles), damage inputs (two singles, two 16-bit codes), the number
// of faces (16 bits), the press location (16 bits), the yield and range texts (each a length
// byte and its bytes); the rest feeds the draws.

#include "nuclear/core/DamageAtRange.h"
#include "nuclear/core/PressCalculate.h"
#include "rodazod/core/RollVariant.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/CentredEdge.h"
#include "shell/core/Dice.h"
#include "shell/core/FieldSink.h"
#include "shell/core/FloatCheck.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzRandom.h"
#include "tests/fuzz/Require.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class Discard final : public FieldSink {
public:
    void SetText(std::string_view, std::string_view) override {}
};

// One action, as the handler guard runs it: earlier signals forgotten, the arithmetic errors
// ending the action. The checks themselves compare the two ways.
template <typename Action> void Run(Action action) {
    ClearFloatFlags();
    try {
        action();
    } catch (const FloatError&) {
    } catch (const OverflowError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const float screen = input.Single();
    const float window = input.Single();
    const float yield = input.Single();
    const float range = input.Single();
    const Int16 factor = input.Integer16();
    const Int16 blastLocation = input.Integer16();
    const Int16 faces = input.Integer16();
    const Int16 pressLocation = input.Integer16();
    const std::string_view yieldText = input.ShortText();
    const std::string_view rangeText = input.ShortText();
    FuzzRandom random(input.Remaining());

    if (std::isfinite(screen) && std::isfinite(window))
        Run([&] { CentredEdge(screen, window); });
    Run([&] { DamageAtRange(yield, range, factor, blastLocation); });
    Run([&] {
        const Int16 face = RollDie(faces, random);
        Require(face >= 1 && (face <= faces || face == 1), "a die gives one of its faces");
    });
    Run([&] { PressCalculate(yieldText, rangeText, pressLocation, random); });
    Run([&] {
        Discard sink;
        RollVariant(random, sink);
    });
    return 0;
}
