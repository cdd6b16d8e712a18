// Everything the engine says, as the Windows-1250 bytes it writes. The readable
// form stands beside each text; literals are split where a hex escape would
// otherwise swallow the next letter.
#pragma once

#include <string_view>

namespace quorvel::messages {

// Log messages: exactly one ends up in the log after a failed run.
inline constexpr std::string_view cannotOpenMoveFile =
    "Nelze otev\xF8\xEDt soubor tah.dat";  // Nelze otevřít soubor tah.dat
inline constexpr std::string_view badSymbol =
    "To m\xE1m m\xEDt ale divnej znak";  // To mám mít ale divnej znak
inline constexpr std::string_view cannotOpenBoardFile =
    "Nelze otev\xF8\xEDt soubor Plocha.dat";  // Nelze otevřít soubor Plocha.dat
inline constexpr std::string_view boardLineTooLong =
    "V souboru Plocha.dat je p\xF8\xEDli\x9A dlouh\xFD \xF8\xE1"
    "dek";  // V souboru Plocha.dat je příliš dlouhý řádek
inline constexpr std::string_view cannotWriteMove =
    "Nelze zapsat tah do souboru Tah.dat";  // Nelze zapsat tah do souboru Tah.dat
inline constexpr std::string_view noFreeCell =
    "Na plo\x9A"
    "e nen\xED \x9E\xE1"
    "dn\xE9 voln\xE9 pole";  // Na ploše není žádné volné pole

// The console notice after a failed read, one text per line.
inline constexpr std::string_view failureNotice[] = {
    "Soubor\xF9 Tah.dat nebo Plocha.dat nebyl nalezen nebo v souboru Tah.dat zapsano neco "
    "jineho nez x nebo o",  // Souborů Tah.dat nebo ...
    "---------------------------------------------",
    "Piskvorkovy mozek Quorvel verze 1.0",
    "17.4. 2002",
};

}  // namespace quorvel::messages
