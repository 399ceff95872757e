#pragma once

// Histories the import tests start from, as the bytes of atarigrp.txt
// (Shift-JIS, CR LF).

#include <QByteArray>

// "第" and "回" in Shift-JIS.
#define SJ_DAI "\x91\xe6"
#define SJ_KAI "\x89\xf1"

namespace kz::samples {

// One draw, and three draws with the first one the same.
inline const QByteArray kOneDraw = "[ head ]\r\n" SJ_DAI "1" SJ_KAI "= 2, 8,10,13,27,30,39\r\n";
inline const QByteArray kThreeDraws = kOneDraw + SJ_DAI
                                      "2" SJ_KAI "= 1, 9,16,20,21,43, 5\r\n" SJ_DAI "3" SJ_KAI
                                      "= 1, 5,15,31,36,38,13\r\n";

} // namespace kz::samples
