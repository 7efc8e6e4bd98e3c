#pragma once
// Numbers as category names: the general number format and the integer text
// of the batch property's values.

#include <string>

// The decimal separator of the user's regional settings, as they were when
// the library started (the first character of the setting; '.' without one).
wchar_t start_decimal_separator();

// The general format: rounded to at most 15 significant digits, trailing
// zeros dropped, the separator only before digits, no thousands separators;
// fixed notation for magnitudes from 0.0001 up to below 10^15 (after the
// rounding), otherwise one digit, the other significant digits after the
// separator, "E" and the power of ten ("1E20", "1.5E-7"). Zero (either sign)
// is "0"; NaN is "NaN", the infinities "INF" and "-INF".
std::wstring format_general(double value, wchar_t decimal_separator);
std::wstring format_general(double value);

// The number truncated toward zero, written in full as a decimal integer
// with a leading "-" when negative ("-2" for -2.5, "4294967296" for 2^32):
// values outside the 32-bit range keep every digit instead of wrapping.
// NaN is "NaN", the infinities "INF" and "-INF".
std::wstring format_truncated(double value);
