/*
 * Formats doubles as text for category names. format_general rounds through snprintf's "%.14e" to
 * 15 significant digits, strips trailing zeros and lays the digits out in fixed or E notation.
 * format_truncated truncates toward zero and writes every integer digit, doubling decimal digits
 * exactly for values from 2^53 up.
 */
#include "number_format.h"

#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

wchar_t read_decimal_separator() {
  wchar_t text[8] = {};
  // The returned count includes the terminator, so more than 1 means the setting has at least one
  // character.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 1 && text[0] != L'\0') return text[0];
  return L'.';
}

// Read once, when the library starts.
const wchar_t decimal_separator_at_start = read_decimal_separator();

// NaN and the infinities; empty for a finite number.
std::wstring non_finite_text(double value) {
  if (std::isnan(value)) return L"NaN";
  if (std::isinf(value)) return value < 0 ? L"-INF" : L"INF";
  return {};
}

// The decimal digits of a whole number held in a double, every one of them.
std::wstring whole_number_digits(double magnitude) {
  if (magnitude < 9007199254740992.0) {  // 2^53: exact in 64 bits
    return std::to_wstring(static_cast<std::uint64_t>(magnitude));
  }
  // magnitude = mantissa * 2^exponent with a 53-bit mantissa: multiply the
  // mantissa's decimal digits (least significant first) by two, exponent times.
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  // frexp gives a fraction in [0.5, 1), so scaling by 2^53 yields the exact integer mantissa; for
  // 2^60 that is 2^52 with 8 doublings left.
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  std::string digits;
  // Digits go in least significant first, so a carry out of the top is simply appended.
  for (; mantissa != 0; mantissa /= 10) digits += static_cast<char>('0' + mantissa % 10);
  for (int i = 0; i < exponent; ++i) {
    int carry = 0;
    for (char& d : digits) {
      const int v = (d - '0') * 2 + carry;
      d = static_cast<char>('0' + v % 10);
      carry = v / 10;
    }
    if (carry) digits += static_cast<char>('0' + carry);
  }
  return std::wstring(digits.rbegin(), digits.rend());
}

}  // namespace

wchar_t start_decimal_separator() { return decimal_separator_at_start; }

std::wstring format_general(double value) { return format_general(value, decimal_separator_at_start); }

std::wstring format_general(double value, wchar_t decimal_separator) {
  if (std::wstring special = non_finite_text(value); !special.empty()) return special;
  if (value == 0) return L"0";

  // Fifteen significant digits: d.dddddddddddddde[+-]x, rounded by the runtime.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits;
  const char* p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  // The exponent is taken after rounding: 999999999999999.9 prints as "1.00000000000000e+15",
  // giving exponent 15 and the text "1E15".
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::wstring text = value < 0 ? L"-" : L"";
  const std::wstring wide(digits.begin(), digits.end());
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      // 1500 gives digits "15" and exponent 3, so four whole digits: "15" padded to "1500"; 12.25
      // gives "1225" split after two digits as "12.25".
      if (wide.size() <= whole) {
        text += wide + std::wstring(whole - wide.size(), L'0');
      } else {
        text += wide.substr(0, whole) + decimal_separator + wide.substr(whole);
      }
    } else {
      // 0.00012 gives exponent -4 and digits "12": "0", the separator, three zeros, then "12".
      text += L"0";
      text += decimal_separator;
      text += std::wstring(static_cast<std::size_t>(-exponent - 1), L'0') + wide;
    }
    return text;
  }
  text += wide.substr(0, 1);
  if (wide.size() > 1) text += decimal_separator + wide.substr(1);
  // The exponent carries no plus sign and no padding: "1E20", "1.5E-7".
  text += L"E" + std::to_wstring(exponent);
  return text;
}

std::wstring format_truncated(double value) {
  if (std::wstring special = non_finite_text(value); !special.empty()) return special;
  const double whole = std::trunc(value);
  // Values strictly between -1 and 1, including -0.5, truncate to zero and give "0" with no sign.
  if (whole == 0) return L"0";
  return (whole < 0 ? L"-" : L"") + whole_number_digits(std::fabs(whole));
}
