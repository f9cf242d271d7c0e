#include "shell/core/Dice.h"

#include "shell/core/FloatCheck.h"

Int16 RollDie(Int16 n, RandomSource& random) {
    const float u = random.RandomUnit();
    // The product is stored as a single before it is compared: a draw just below k / n can round
    // up onto threshold k and so give the higher face.
    const float scaled = u * static_cast<float>(n);
    FloatCheck(scaled);
    Int16 face = 1;
    for (Int16 threshold = 1; threshold < n; ++threshold) {
        if (scaled >= static_cast<float>(threshold))
            ++face;
    }
    return face;
}

Int16 RollTwoDice(RandomSource& random) {
    const Int16 first = RollDie(6, random);
    const Int16 second = RollDie(6, random);
    return Add16(first, second);
}
