// Character sets of GEDCOM files, and texts put into the single-byte code page of a database.
//
//   GEDCOMCharset set = DetectCharset(bytes);         // from a byte-order mark, the header's CHAR, the bytes
//   std::string text = DecodeGEDCOM(bytes, set);      // UTF-8 (without the mark)
//   unsigned replaced = 0;
//   std::string stored = EncodeCodePage(text, 1252, &replaced);  // bytes of the code page
#pragma once
#include <string>
#include <string_view>

enum class GEDCOMCharset { UTF8, UTF16LE, UTF16BE, ANSI, ANSEL, IBMPC, MACINTOSH };

// What a file says or shows: a byte-order mark (UTF-8, UTF-16 either way) wins; then the value of
// the header's CHAR line (UTF-8, UNICODE, ANSEL, ANSI/WINDOWS-1252/ISO-8859-1, ASCII, IBMPC, MACINTOSH); a file
// without either is UTF-8 when its bytes are valid UTF-8, else ANSI. UTF-16 without a mark is told
// by its zero bytes. ASCII files are read as ANSI, so stray high bytes still mean something.
GEDCOMCharset DetectCharset(std::string_view bytes);
const char* CharsetName(GEDCOMCharset set);

// The whole file as UTF-8, without a byte-order mark. ANSEL's combining marks, which precede their
// letter, are put after it and joined with it where a precomposed letter exists; so are the
// combining marks of decomposed UTF-8. Invalid UTF-8 bytes are read as Windows-1252.
std::string DecodeGEDCOM(std::string_view bytes, GEDCOMCharset set);

// A UTF-8 text in code page 1252, 437 or 850. A character the code page cannot hold becomes its
// letter without the accent where it has one ("Ł" "L", "ő" "o"), else "?"; a combining mark left
// over is dropped. Each such character adds one to *replaced.
std::string EncodeCodePage(std::string_view utf8, int codePage, unsigned* replaced);
