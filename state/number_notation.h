// How the game writes numbers: the short word notation of counts and money ("1.2M", "25.0"),
// and the general number text used after "$" for prices, countdowns and bonus amounts.
#pragma once

#include <string>

// The count form (isCash false) or the cash form (isCash true). Numbers from 10,000 up are
// divided down and given a suffix (K, M, B, T, and Qa in the cash form only); smaller ones,
// and zero, negatives and NaN, are written in full. No currency sign: callers add "$".
std::string WordNotation(double number, bool isCash);

// A float rounded to seven significant digits without trailing zeros: fixed-point while the
// decimal exponent lies between -5 and 7 (exclusive), otherwise "1.5E+07" or "1E-05".
std::string GeneralNumber(float value);

// Money as shown: "$" in front of the amount's text.
std::string Dollars(std::string amount);

// A float as a whole number ("F0"); the level in the status line.
std::string WholeNumber(double value);
// A float with one decimal ("F1"); the eCPM in the status line.
std::string OneDecimal(double value);
