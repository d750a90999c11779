#pragma once
// The online client's small routines that many windows and handlers share: numbers and fields,
// the e-mail test, file sizes and times, the time-zone offset, the entry list of the room's
// players, the support files' helpers (time stamps, sizes, pseudonyms) and the checks that keep
// addresses and downloaded paths where they belong. Plain C++: no window, no socket.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/datumzeit.h"

namespace kvonline::shell {

// ---- numbers and fields
// The decimal text cut to its first `breite` characters, padded with "0" on the left.
std::string ZahlMitNullen(long long zahl, int breite);
// True when the text holds at least n "&".
bool HatMindestensFelder(const std::string& text, int n);
// The number after the last "-" of a game number (a leading "C" dropped); -1 without "-", -2
// when it is not a number.
int SpielNummerZahl(const std::string& spielNummer);
bool EmailPruefen(const std::string& adresse);
// Every ".", "," and ":" removed.
std::string TrennzeichenEntfernen(const std::string& text);
// The text after the last "/", the whole text when it has none.
std::string UrlDateiName(const std::string& adresse);

// ---- the clock
// Local time minus UTC in whole minutes, "+" in front when 0 or positive ("+60", "-300").
std::string DeltaGMTText(common::TDateTime versatz);
// The machine's offset of local time from UTC (days).
common::TDateTime GetDeltaGMT();
// The PC's clock differs from the server's by more than a day.
bool PCUhrWeichtAb(common::TDateTime pcGMT, common::TDateTime serverGMT);
// Block codes go out again only when the time of day passed since the last sending (whole
// days are not counted) is at least 25 minutes.
bool BlockCodesFaellig(common::TDateTime zuletzt, common::TDateTime jetzt);
// Year (four digits), month, day, hour, minute, second (two digits each), no separators.
std::string ZeitStempelText(common::TDateTime zeit);
// The server's "year/month/day-hour:minute:second"; missing or broken parts count 0.
common::TDateTime ServerDatumLesen(const std::string& text);

// ---- files
// Size in bytes; 0 when missing.
std::int64_t DateiGroesse(const std::string& datei);
// Last write time (UTC date-time); false when missing. Linux keeps no creation time: the last
// change of the entry stands in for it.
bool DateiZeitenLesen(const std::string& datei, common::TDateTime& erstellt, common::TDateTime& zugriff,
                      common::TDateTime& geschrieben);
// Sets the times above 0; false when missing or nothing to set.
bool DateiZeitenSetzen(const std::string& datei, common::TDateTime erstellt, common::TDateTime geschrieben,
                       common::TDateTime zugriff);
// The folder holds an entry not beginning with "." (with nurDateien: a file).
bool OrdnerHatDateien(const std::string& ordner, bool nurDateien);
// False when the source is missing; true without copying when both have the same MD5.
bool DateiKopierenWennAnders(const std::string& quelle, const std::string& ziel);
// "9999KB", "9MB"; empty under 1 KB.
std::string SpeicherGroesseText(std::uint64_t bytes);

// ---- windows
struct TFensterPlatz {
    int links = 0, oben = 0;
};
// The place of a window of that size on a screen of "WxH" (a centred form after the game
// program changed the resolution); -1 for a number that is not one.
TFensterPlatz FensterZentriertPlatz(const std::string& aufloesung, int breite, int hoehe);
// Percent of a transfer of `erwartet` files, rounded, at most 100.
int DownloadProzent(int erhalten, int erwartet);

// ---- the room's entry list: who came in (and so sounds once)
class TEintrittsListe {
  public:
    // The names seen at this refresh (slots, C and relay entries); returns those new in the room.
    std::vector<std::string> Pruefen(const std::vector<std::string>& namen, std::uint32_t tick);
    void Leeren();
    std::size_t Anzahl() const { return FEintraege.size(); }

  private:
    struct TEintrag {
        std::string name;
        std::uint32_t tick;
    };
    std::vector<TEintrag> FEintraege;
    std::uint32_t FLetzte = 0;
};

// ---- diagnostics
// Every character but A..Z, a..z, 0..9 replaced by its code in decimal.
std::string NameKodieren(const std::string& text);
// The received connection protocol of `spieler` with its personal data in pseudonyms, the same
// ones for the same player; `zusatz` is the seed's fixed suffix.
std::string Admin3Filter(const std::string& spieler, const std::string& text, const std::string& zusatz,
                         const std::string& produktname);

// ---- the web panel's info page
// The picture references (".jpg"/".gif" in double quotes) of one line, in order.
std::vector<std::string> BildVerweise(const std::string& zeile);
// Where a picture reference of the page goes below the info folder; empty when it would leave
// the folder (absolute, "..", a drive or a backslash path).
std::string InfowebZiel(const std::string& infowebOrdner, const std::string& verweis);
// The six-hour blocks of UTC between two times (0: the same block).
long long SechsStundenBloecke(common::TDateTime von, common::TDateTime bis);

// ---- the shell opener
// Addresses the shell may open: http(s) and mailto, and files or folders inside the data folder.
bool ShellZielErlaubt(const std::string& ziel, const std::string& datenOrdner);
// Why the shell could not open a target, in German, for the result code of the opener (2: not
// found, 5: not allowed, any other: no program opens it).
std::string ShellFehlerText(int ergebnis);

// ---- the local link
// The game program whose file is `spielProgramm` lies in the folder right above the client's own
// folder `programmOrdner` (as they are installed), not merely somewhere on its path.
bool SpielOrdnerUeberUns(const std::string& spielProgramm, const std::string& programmOrdner);

// ---- the table chat
// Deletes from the table chat's lines every line equal to `text` (with a sender: only one that
// directly follows the line sender + ":", together with that line).
void LokalChatZeilenLoeschen(std::vector<std::string>& zeilen, const std::string& sender,
                             const std::string& text);

// ---- fixed-width fields
// `feld` := the first n characters of `text` (Windows-1252 characters), trimmed; they leave `text`.
void FeldAbschneiden(std::string& text, int n, std::string& feld);

// ---- versions
bool DuzoKenntVariante(int duzoBuild, int spielart, std::string& text);
bool IstClientVersionZuAlt(bool nurNeueVersionen, int aktuellerBuild, int eigenerBuild, int build);

}  // namespace kvonline::shell
