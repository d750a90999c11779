#pragma once
// The three-round competition against the computer: Misère Molotow each for himself, Sticheln and
// Differenzler. After each round the player's rank at the table decides whether he goes on to the
// next round; winning the third round qualifies him for the final.

#include <cstdint>
#include <string>

namespace duzo::table {

// An e-mail address as the competition takes it: a local part and a domain with a dot inside it,
// printable characters without the ones mail addresses reserve.
bool WettbewerbEmailPruefen(const std::string& text);

// The player's rank in a round: 1 + the other positions that did better (fewer points in rounds 1
// and 3, more in round 2); ties do not count. `punkte` by table position 1..4 (index 0 unused).
int WettbewerbRang(int runde, const std::int32_t punkte[5]);

// The outcome of a round for the player.
struct TWettbewerbAusgang {
    std::string Text;       // the information box
    int NaechsteRunde = 0;  // the round to start next through command 25 (1 or 2), 0: none
    bool BleibtAktiv = false;
};

class TWettbewerbsRunden {
  public:
    std::string Produkt = "Duzo";
    // Rank and score of rounds 1..3 (index 0 unused).
    int Rang[4] = {0, 0, 0, 0};
    std::int32_t Punkte[4] = {0, 0, 0, 0};

    void Neu();
    void ResultatSpeichern(int runde, const std::int32_t punkte[5]);
    TWettbewerbAusgang Meldung(int runde) const;
};

}  // namespace duzo::table
