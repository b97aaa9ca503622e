// decodeText and encodeText for the multibyte code pages (Shift_JIS, GBK, Big5, EUC-KR), through
// iconv. Internal to codepage/; the contracts are those of text_conversion.h. The UTF-8 text
// given to encodeMultibyte is valid and holds no UndecodableMark.
#pragma once

#include "platform/codepage/text_conversion.h"

DecodedText decodeMultibyte(const CodePage& page, std::string_view bytes);
EncodedText encodeMultibyte(const CodePage& page, std::string_view utf8);
