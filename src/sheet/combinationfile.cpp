// Saving and loading combination files (to be written).
#include "app/form1.h"

namespace kz {

void Form1::MnuDopen_Click() {}
void Form1::MnuDsave_Click() {}

} // namespace kz
