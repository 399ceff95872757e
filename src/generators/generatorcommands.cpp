// The generator commands (to be written).
#include "app/form1.h"

namespace kz {

void Form1::MnuSemiatmk_Click() {}
void Form1::mkrnd1_Click() {}
void Form1::mkrnd2_Click() {}
void Form1::mkjrnd1_Click() {}
void Form1::mkjrnd2_Click() {}
void Form1::mksprnd1_Click() {}
void Form1::mkmyoso_Click() {}
void Form1::mk1or2_Click() {}
void Form1::sttoukeimk() {}

} // namespace kz
