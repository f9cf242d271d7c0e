/*
 * Computes exact chances by counting indices k on the grid of 2^24 draws. ChanceBelow and
 * ChanceAbove count the indices on either side of a float threshold. DieFaces bisects for the
 * first index of each face, and the dice, binomial and equipment laws are built from those face
 * chances. EquipmentLaw recurses over every order of distinct two-dice rolls, rescaling by the
 * chance still left.
 */
#include "tests/distribution/ExactLaws.h"

#include "tests/distribution/RollTables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kGrid = 16777216.0; // 2^24 draws

// The two-dice chance of each roll, element 0 for the roll of 2.
std::vector<double> TwoDiceRolls() {
    const std::vector<double> die = DieFaces(6);
    // Index roll - kLowestRoll holds the chance of that roll; the same index is used for
    // kEquipmentNames.
    std::vector<double> rolls(kHighestRoll - kLowestRoll + 1, 0.0);
    for (int first = 1; first <= 6; ++first) {
        for (int second = 1; second <= 6; ++second)
            rolls[first + second - kLowestRoll] += die[first - 1] * die[second - 1];
    }
    return rolls;
}

// Adds the chances of every order of distinct rolls for the remaining slots, given the rolls
// already taken and the chance of that history.
void AddEquipment(const std::vector<double>& rolls, int slotsLeft, std::vector<int>& taken,
                  double chance, Law& law) {
    // The names are joined in slot order, so the same items in another order form a different
    // outcome.
    if (slotsLeft == 0) {
        std::vector<std::string> items;
        for (const int roll : taken)
            items.emplace_back(kEquipmentNames[roll]);
        law[JoinItems(items)] += chance;
        return;
    }
    // left is the chance of rolling something not yet taken. Dividing by it mimics re-rolling
    // until the roll is new. For example, with an ideal 6/36 roll already taken, a 5/36 roll
    // becomes (5/36) / (30/36) = 1/6.
    double left = 1.0;
    for (const int roll : taken)
        left -= rolls[roll];
    for (int roll = 0; roll < static_cast<int>(rolls.size()); ++roll) {
        if (std::find(taken.begin(), taken.end(), roll) != taken.end())
            continue;
        taken.push_back(roll);
        AddEquipment(rolls, slotsLeft - 1, taken, chance * rolls[roll] / left, law);
        taken.pop_back();
    }
}

} // namespace

double ChanceBelow(float threshold) {
    // The draws below t are k < t·2^24, and there are ceil(t·2^24) of them. Widening the float to
    // double and scaling by a power of two is exact. For t = 0.25 this counts 4194304 draws,
    // exactly 0.25.
    return std::ceil(static_cast<double>(threshold) * kGrid) / kGrid;
}

double ChanceAbove(float threshold) {
    // The draws above t are k > floor(t·2^24) up to 2^24 - 1. For t = 0.5 that is 8388607 draws,
    // one fewer than half, because the draw equal to 0.5 is excluded.
    return (kGrid - 1.0 - std::floor(static_cast<double>(threshold) * kGrid)) / kGrid;
}

std::vector<double> DieFaces(int faces) {
    // The first draw index whose single product reaches threshold; the products only grow with
    // the index, so a bisection finds it.
    const auto firstReaching = [faces](int threshold) {
        std::int64_t low = 0;
        std::int64_t high = static_cast<std::int64_t>(kGrid);
        // Searches [0, 2^24]; a result of 2^24 means no draw reaches the threshold.
        while (low < high) {
            const std::int64_t middle = (low + high) / 2;
            // middle · 2^-24 is exact in float. The product with faces is rounded in single
            // precision, and that rounding decides where each face starts.
            const float draw = static_cast<float>(middle) * 0x1p-24f;
            if (draw * static_cast<float>(faces) >= static_cast<float>(threshold))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    std::vector<double> chances;
    std::int64_t start = 0;
    for (int face = 1; face <= faces; ++face) {
        const std::int64_t end =
            face == faces ? static_cast<std::int64_t>(kGrid) : firstReaching(face);
        chances.push_back(static_cast<double>(end - start) / kGrid);
        start = end;
    }
    return chances;
}

Law OneDieLaw(int faces, const std::function<std::string(int)>& text) {
    const std::vector<double> die = DieFaces(faces);
    Law law;
    // += lets several faces share one text, summing their chances.
    for (int face = 1; face <= faces; ++face)
        law[text(face)] += die[face - 1];
    return law;
}

Law TwoDiceLaw(const std::function<std::string(int, int)>& text) {
    const std::vector<double> die = DieFaces(6);
    Law law;
    for (int first = 1; first <= 6; ++first) {
        for (int second = 1; second <= 6; ++second)
            law[text(first, second)] += die[first - 1] * die[second - 1];
    }
    return law;
}

Law BinomialLaw(int trials, double chance) {
    Law law;
    double ways = 1; // trials choose successes
    for (int successes = 0; successes <= trials; ++successes) {
        law[std::to_string(successes)] =
            ways * std::pow(chance, successes) * std::pow(1.0 - chance, trials - successes);
        // C(n, k+1) = C(n, k)·(n − k)/(k + 1). For n = 3, ways runs 1, 3, 3, 1.
        ways = ways * (trials - successes) / (successes + 1);
    }
    return law;
}

Law EquipmentLaw(int slots) {
    Law law;
    std::vector<int> taken;
    AddEquipment(TwoDiceRolls(), slots, taken, 1.0, law);
    return law;
}

std::string JoinItems(const std::vector<std::string>& items) {
    std::string joined;
    for (const std::string& item : items) {
        // The separator goes only between items, so an empty list joins to an empty string.
        if (!joined.empty())
            joined += " | ";
        joined += item;
    }
    return joined;
}
