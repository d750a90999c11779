#pragma once
// What the log-in sends to the service's web server and what it takes from the replies: the form
// bodies of the main script, the second server and the backups, the room's name parts, the time
// zone, the password's form, and the reply's lines with the bounds every reply must keep.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/datumzeit.h"

namespace kvonline::lobby {

// The longest reply of a log-in script taken (bytes); a longer one ends the post.
constexpr long long kAntwortHoechstens = 64 * 1024;
// The most lines a reply may have, the longest line, and the most members of a room's list (the
// own slot and the 99 others of the 100 slots).
constexpr std::size_t kAntwortZeilenHoechstens = 400;
constexpr std::size_t kAntwortZeilenLaenge = 500;
constexpr std::size_t kMitgliederHoechstens = 100;
// The longest room name taken from a server.
constexpr std::size_t kRaumNameHoechstens = 40;

// "Plausch_Nr3": the main room "Plausch" and side room 3; without "_Nr" the whole name and 0.
std::string HauptRaumName(const std::string& raum);
int NebenRaumNummer(const std::string& raum);

// The PC's offset of local time from GMT in whole minutes, signed: "+60", "-300", "+0".
std::string ZeitzonenText(double offsetTage);

// The main script's form: every value encoded, "Server" last and bare.
struct THauptFormular {
    std::string Name, Passwort, LanIP, Port, Raum;
    int Build = 0, PNum = -1;
    double ZeitzoneTage = 0;
    std::string Zusatz;  // further "&"-fields of the caller
    bool Server = false;
};
std::string HauptKoerper(const THauptFormular& f);
// The second server's form (the password without one leading "*").
std::string ZweitKoerper(const THauptFormular& f);
// A backup script's form: the PC's address, its port, its slot (-1 at a log-in) and the room.
std::string BackupKoerper(const std::string& lanIP, const std::string& port, int eigeneNummer,
                          const std::string& raum, bool server);
// A body as the log writes it: the passwords' values left out.
std::string KoerperFuerProtokoll(const std::string& koerper);

// The service's password form: a "-" after the first character, and (after one leading "*") a
// decimal number followed by "-".
bool PasswortFormOK(const std::string& passwort);

// The personal number from [Einstellungen] PNum (e, -1 none) and [Registry] PNum (r as text), and
// the number [Anonym] gives the own name (a, -1 none): the result, and the larger of the two stores
// that each store should hold.
struct TPersNummer {
    int Ergebnis = -1;
    int Groesser = -1;
    bool EinstellungSchreiben = false, RegistrySchreiben = false;
};
TPersNummer PersoenlicheNummer(int einstellung, const std::string& registry, int anonym);

// A ban's end lies ahead of the synchronised GMT by less than a day.
bool IstGesperrt(common::TDateTime ziel, common::TDateTime gmt);

// A text disguised for the log: two random letters "A".."Y" after every character, all upper case.
std::string CodeVerschleiern(const std::string& text, const std::function<int(int)>& zufall);

// The box when no server answered, for the product's name.
std::string KeinServerText(const std::string& produkt);

// The text after the last "/" of a URL (the file a download names in the log).
std::string DateiNameAusURL(const std::string& url);

// ---- replies

// The reply's lines (CR LF or LF).
std::vector<std::string> AntwortZeilen(std::string_view text);
bool AntwortIstOK(const std::vector<std::string>& zeilen);
bool AntwortIstError(const std::vector<std::string>& zeilen);
// Empty when the reply keeps to the bounds; else why not (for the log).
std::string AntwortGrenzenFehler(const std::vector<std::string>& zeilen);
// A room name a server may give: 1 to 40 characters, no control character, none of & = [ ] / \.
bool IstRaumName(std::string_view raum);
// The key=value lines after "IPLIST END" that the client takes: a key of letters, digits and "_"
// (at most 40), a value without control characters and a room name where the key is "Raum". The
// lines dropped go to `verworfen`.
std::vector<std::string> AntwortBereinigt(const std::vector<std::string>& zeilen,
                                          std::vector<std::string>& verworfen);
// An "ERROR" reply's text: lines 2 to the last, each followed by "\n".
std::string FehlerText(const std::vector<std::string>& zeilen);
// The error number of line 2 ("Error 7" gives 7), -1 when none.
int FehlerNummer(const std::vector<std::string>& zeilen);

}  // namespace kvonline::lobby
