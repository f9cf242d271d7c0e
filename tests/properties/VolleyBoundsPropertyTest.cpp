// The number of hits the missile window can show, over thousands of volleys of every mode,
// jamming and missile type on the program's generator.
#include "missiles/core/ResolveVolley.h"
#include "shell/core/NumberText.h"
#include "shell/core/SystemRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kVolleys = 5000;

TEST(VolleyProperty, hits_lie_between_none_and_the_volley_and_plain_fire_keeps_it) {
    SystemRandom random; // the program's generator, as missiles starts it
    // The requests are drawn from a fixed sequence, so every run asks the same questions.
    std::mt19937 requests(20240613);
    std::uniform_int_distribution<int> size(-40, 300);
    // Every listed code and the one above each list.
    std::uniform_int_distribution<int> attack(Attack::NotChosen, kAttackCodes.Highest() + 1);
    std::uniform_int_distribution<int> jamming(Jamming::None, kJammingCodes.Highest() + 1);
    std::uniform_int_distribution<int> missile(Missile::NotChosen, kMissileCodes.Highest() + 1);

    for (int volley = 0; volley < kVolleys; ++volley) {
        const Int16 n = static_cast<Int16>(size(requests));
        const Int16 attackMode = static_cast<Int16>(attack(requests));
        const Int16 jammingType = static_cast<Int16>(jamming(requests));
        const Int16 missileType = static_cast<Int16>(missile(requests));
        const Int16 hits =
            ResolveVolley(IntegerText(n), attackMode, jammingType, missileType, random);
        SCOPED_TRACE(testing::Message()
                     << "volley " << n << ", attack " << attackMode << ", jamming " << jammingType
                     << ", missile " << missileType << " gave " << hits);
        if (attackMode != Attack::Random && jammingType == Jamming::None) {
            ASSERT_EQ(hits, n);
        } else {
            ASSERT_GE(hits, 0);
            ASSERT_LE(hits, std::max<Int16>(n, 0));
        }
    }
}

} // namespace
