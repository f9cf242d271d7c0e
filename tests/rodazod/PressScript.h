#pragma once

#include <array>
#include <utility>
#include <vector>

// Scripts one press of Calculate by the faces of its dice rather than by raw draws, so that a test
// reads like a roll sheet. Draws() turns the sheet into the draws of a ScriptedRandom, in the order
// in which a press asks for them.

// The draw in the middle of a face's band: face f of an n-sided die.
inline float DieDraw(int face, int faces) {
    return (static_cast<float>(face) - 0.5f) / static_cast<float>(faces);
}

// The two draws that roll the given total (2 to 12) on two six-sided dice.
inline std::vector<float> TwoDiceDraws(int total) {
    const int first = total > 7 ? 6 : total - 1;
    return {DieDraw(first, 6), DieDraw(total - first, 6)};
}

struct PressDice {
    // d6 faces of the nine location rows, in draw order: head; shoulders a, b; arms; hands; upper
    // legs a, b; lower legs a, b; main body a, b; pilots a, b; thruster.
    std::array<int, 14> locations{3, 2, 5, 4, 6, 1, 2, 3, 3, 6, 5, 4, 1, 2};
    // The two d4 of the weapon count.
    std::array<int, 2> weaponCount{1, 1};
    // Two-dice totals of the choose calls, one per weapon drawn.
    std::vector<int> weapons{7, 7};
    // The second head roll.
    int head = 5;
    std::array<int, 2> speed{3, 4};
    // H-to-H, Strike, Dodge, Parry, Roll.
    std::array<float, 5> bonuses{0.1f, 0.5f, 0.9f, 0.3f, 0.8f};
    // The arm-shield question and, only when it says yes, the two d6 of the shield.
    float shield = 0.1f;
    std::vector<int> shieldDice{};
    // Two-dice totals of every roll the three choose2 calls make, rejected ones included.
    std::vector<int> equipment{7, 8, 2};

    std::vector<float> Draws() const {
        std::vector<float> draws;
        const auto d6 = [&draws](int face) {
            draws.push_back(DieDraw(face, 6));
        };
        const auto twoDice = [&draws](int total) {
            const std::vector<float> pair = TwoDiceDraws(total);
            draws.insert(draws.end(), pair.begin(), pair.end());
        };
        for (const int face : locations)
            d6(face);
        for (const int face : weaponCount)
            draws.push_back(DieDraw(face, 4));
        for (const int total : weapons)
            twoDice(total);
        d6(head);
        for (const int face : speed)
            d6(face);
        draws.insert(draws.end(), bonuses.begin(), bonuses.end());
        draws.push_back(shield);
        for (const int face : shieldDice)
            d6(face);
        for (const int total : equipment)
            twoDice(total);
        return draws;
    }
};
