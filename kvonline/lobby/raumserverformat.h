#pragma once
// The room server's texts ("Wer ist wo?"): its frames (five characters of decimal length, then
// the text), the "&"-separated key=value items, the jobs the client sends, the room data it
// answers with, the lines of a room's server file, and the frames of the info channel. Plain
// text work, no sockets; every length and count from outside is bounded here.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvonline::lobby {

// The longest frame text the server can announce (five digits).
constexpr std::size_t kRaumServerHoechstLaenge = 99999;
// What an answer to a job other than GETRAUMDATEN may hold: a BYE and its job number.
constexpr std::size_t kKurzeAntwortLaenge = 2000;
// A room of the room data holds at most this many members; more is a broken answer.
constexpr int kHoechstMitglieder = 1000;
// The room data and the peers' room information hold at most this many rooms.
constexpr std::size_t kHoechstRaeume = 500;

// Reads the server's frames from the bytes as they come, in any split.
class TRaumServerLeser {
  public:
    enum class TErgebnis {
        Unvollstaendig,  // more bytes are needed
        Rahmen,          // one frame taken off the buffer
        KeineZahl,       // the length field is no decimal number: the buffer is cleared
        ZuLang,          // the length is above the bound: the buffer is cleared
    };
    explicit TRaumServerLeser(std::size_t hoechstLaenge = kRaumServerHoechstLaenge)
        : HoechstLaenge(hoechstLaenge) {}
    void Anhaengen(std::string_view bytes) { FPuffer.append(bytes); }
    // The next frame's text (Windows-1252, as it came); `laenge` gets the length field's value
    // for KeineZahl's and ZuLang's messages (-1 when it is no number).
    TErgebnis Naechster(std::string& text, long long& laenge);
    void Leeren() { FPuffer.clear(); }
    std::size_t HoechstLaenge;

  private:
    std::string FPuffer;
};

// A length field of five characters: digits with blanks around them ("   12", "00012"); -1 for
// anything else.
long long LaengenFeldWert(std::string_view feld);

// The items of a frame text, in order: key and value ("key=value"; an item without "=" is a key
// with an empty value).
using TItems = std::vector<std::pair<std::string, std::string>>;
TItems ItemsLesen(std::string text);
// The first item's value of that key; empty when there is none.
std::string ItemWert(const TItems& items, std::string_view key);

// ---- the jobs (texts in memory; the job number is appended by the sender)
struct TLogonDaten {
    std::string Name, Raum, WanIP, LanIP, Port, StartRaum, TimeCode;
    int JassTyp = 1;
    bool Server = false;
};
std::string LogonJob(const TLogonDaten& d);
std::string LogoffJob(const std::string& name);
struct TListenMitglied {
    std::string Name, WanIP, LanIP, Port;
};
// Ends with "&": the job number then follows after a second "&".
std::string ServerListeJob(const std::string& startRaum, const std::string& raum,
                           const std::vector<TListenMitglied>& mitglieder);
std::string RaumDatenJob(const std::string& startRaum);
std::string MitJobNummer(const std::string& job, int nummer);

// ---- the room data (JOB=RAUMDATEN)
// The text padded with blanks on the left to the width; a longer text is kept whole.
std::string LinksAuffuellen(const std::string& text, std::size_t breite);
// One line of a server file: number (4), WAN IP (20), LAN IP (20) and port (10), CR LF.
std::string ServerDateiZeile(int nummer, const std::string& wan, const std::string& lan,
                             const std::string& port);
// The text of a server file as the room data or a peer gives it: whole lines of the columns above,
// at most kHoechstMitglieder of them.
bool IstServerDateiText(std::string_view text);
struct TRaumBlock {
    std::string Name;
    int Anzahl = -1;   // ANZ, -1 when no number
    std::string Text;  // the server file's lines
};
// The blocks of a RAUMDATEN text (items after the first two); a block whose count is above the
// bound or whose members do not fit their columns is left out and named in `fehler`.
std::vector<TRaumBlock> RaumDatenLesen(std::string antwort, std::vector<std::string>& fehler);

// ---- the info channel
// The word's length left-aligned in 3 characters, the data's in 6, the word, the data.
std::string InfoRahmen(const std::string& wort, const std::string& daten);
constexpr std::string_view kInfoProbe = "TAVOLINA ONLINE INFOSOCK";
constexpr std::string_view kInfoBereit = "5  4     READYTEST";
// The longest data of an info frame that is taken.
constexpr std::size_t kInfoHoechstDaten = 65536;
class TInfoLeser {
  public:
    enum class TErgebnis { Unvollstaendig, Rahmen, Kaputt };
    void Anhaengen(std::string_view bytes) { FPuffer.append(bytes); }
    TErgebnis Naechster(std::string& wort, std::string& daten);
    void Leeren() { FPuffer.clear(); }
    bool Leer() const { return FPuffer.empty(); }

  private:
    std::string FPuffer;
};

}  // namespace kvonline::lobby
