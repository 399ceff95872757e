// Number frequencies and the best-25 panel (to be written).
#include "app/form1.h"

namespace kz {

void Form1::freqinit() {}
void Form1::freqcount() {}
void Form1::freqsort(int) {}
void Form1::best25layout() {}
void Form1::Option3_Click(int) {}

} // namespace kz
