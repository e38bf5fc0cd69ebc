// The floor type table.
#include "model/floor_types.h"

namespace {

constexpr double floor_table[35] = {
    1.96, 1.37, 3.14, 2.2,  3.92, 2.74, 7.84, 3.53, 0.59, 0.39, 0.71, 0.47,
    0.76, 0.51, 1.37, 0.98, 1.96, 1.37, 0.39, 0.2,  0.29, 0.59, 0.98, 0.35,
    0.71, 1.18, 0.47, 0.94, 1.57, 5.29, 3.92, 5.88, 13.5, 19.1, 0.98,
};

}  // namespace

// The range test runs before the table is read, so -1 and 35 both give 0.0, while index 2 gives
// 3.14.
double floor_spec_capacity(int index) {
    return index >= 0 && index < 35 ? floor_table[index] : 0.0;
}
