#pragma once
// The round's common ground at a networked table: the game and round each seat has dealt (the
// first card of a match waits for all), the Differenzler's random trump suit drawn by the
// organiser and the trump a seat chose, and the clients' copies of their own cards for the
// organiser's game-code list.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duzo/network/tischpaket.h"

namespace duzo::network {

class TTcp;

enum TNetzRundenMeldung : std::uint8_t {
    MeldungSpielUndRunde = 40,
    MeldungZufallsTrumpf = 178,
    MeldungDiffTrumpf = 179,
};

class TNetzRundenUmgebung {
  public:
    virtual ~TNetzRundenUmgebung() = default;
    // The organiser keeps a client's card line in its game-code list (an existing key stays).
    virtual void KartenKontrolleMerken(const std::string& zeile) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
};

class TNetzRunden {
  public:
    TNetzRunden(TTcp& tcp, TNetzRundenUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // True when the message was one of these (taken or refused). A deal (68) is noted and not
    // consumed.
    bool MeldungVerarbeiten(const NEWmeldtype& m);

    // ---- game and round (40)
    // This program dealt the round of the game: its own entry, and to all.
    void SendeSpielUndRunde(int spielNummer, int runde);
    // The connected link seats whose last report is not this game and round (empty: all there).
    std::vector<int> NichtGleich(int spielNummer, int runde) const;
    // By link seat: game counter * 10 + round mod 10; -1 while none came.
    std::array<int, 5> SpielUndRunde{-1, -1, -1, -1, -1};

    // ---- Differenzler trump
    // Organiser: the random suit 0..3 of the deal it is about to send (178).
    void SendeZufallsStart(int farbe);
    // The random suit that came with the deal of the round; -1 when none.
    int ZufallsTrumpf(int runde) const;
    // The deal of a round reached this program (sent or received): the random suit that came
    // before it belongs to it, and a trump chosen from now on is for that round.
    void DealDerRunde(int runde);
    int DealRunde() const { return FDealRunde; }
    // A position of this program chose the round's trump: to all (179).
    void SendeDiffTrumpf(int position, int trumpf);
    // The trump the remote position chose for the round; 9 while none came from its line.
    int DiffTrumpf(int runde, int position) const;

    // ---- control copy of a client's own card ("KAS")
    void SendeKartenKontrolle(const std::string& zeile);

    // Messages refused (logged on the info channel).
    int Abgewiesen = 0;

  private:
    void Abweisen(const NEWmeldtype& m, const std::string& grund);
    void SpielUndRundeEmpfangen(const NEWmeldtype& m);
    void ZufallsTrumpfEmpfangen(const NEWmeldtype& m);
    void DiffTrumpfEmpfangen(const NEWmeldtype& m);
    void KartenKontrolleEmpfangen(const NEWmeldtype& m);

    TTcp& T;
    TNetzRundenUmgebung& U;
    // The random suit received and not yet bound to a deal; by round mod 10 the bound ones, each
    // with its whole round.
    int FZufallOffen = -1;
    struct TRundenWert {
        int Runde = -1;
        int Wert = -1;
        int Sitz = 0;
    };
    std::array<TRundenWert, 10> FZufall{};
    // The round of the last deal, and by link seat the trump that seat's line sent for it.
    int FDealRunde = -1;
    std::array<TRundenWert, 5> FDiffTrumpf{};
};

}  // namespace duzo::network
