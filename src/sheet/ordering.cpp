// Ordering the numbers of every row (to be written).
#include "app/form1.h"

namespace kz {

void Form1::Command1_Click() {}

} // namespace kz
