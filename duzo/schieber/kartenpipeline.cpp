/*
 * Runs the look-ahead as a loop over a private copy of the game: Starten launches Legen on a
 * thread, and Legen alternates between finding a card, storing it under a fingerprint of the
 * position and playing it on the copy. Karte and KarteAbwarten read the stored cards from the
 * game's side and compare fingerprints before using one. Cards, fingerprints, search results and
 * progress are shared under one mutex, and a condition variable announces changes. That mutex is
 * not recursive, so no method may call another locking one while holding it.
 */
#include "duzo/schieber/kartenpipeline.h"

#include <cstdint>
#include <exception>
#include <utility>

#include "duzo/engine/kartespielen.h"

namespace duzo::schieber {

namespace {

// Each value is xored in before the multiplication, so the order of the calls counts: the same
// cards in other slots generally give another result.
struct TMischer {
    std::uint64_t Wert = 1469598103934665603ULL;
    void operator()(std::uint64_t x) {
        Wert ^= x;
        Wert *= 1099511628211ULL;
    }
};

// The lowest bit is kept free for the played mark: Farbe 2, Wert 5 gives 2048 + 10 = 2058, or 2059
// once played with `gespielt` set. Without `gespielt` the result stays the same throughout the
// round.
void VerteilungMischen(TMischer& mischen, const TSpielSituation& s, bool gespielt) {
    mischen(s.Trumpf);
    mischen(static_cast<std::uint32_t>(s.Geber));
    for (const auto& hand : s.Hand)
        for (const TKarte& k : hand)
            mischen(k.Farbe * 1024u + k.Wert * 2u + (gespielt && k.Gespielt ? 1u : 0u));
}

// A fingerprint of what makes a position: the deal with the played marks, the trump maker, the
// completed tricks with their leaders and the seat to move.
std::uint64_t Stellung(const TSpielSituation& s) {
    TMischer mischen;
    VerteilungMischen(mischen, s, true);
    mischen(static_cast<std::uint32_t>(s.TrumpfMacher));
    mischen(s.Vorhand);
    mischen(static_cast<std::uint32_t>(s.StichNr));
    mischen(static_cast<std::uint32_t>(s.KartenGespielt));
    mischen(static_cast<std::uint32_t>(s.AmZug));
    // Only completed tricks are read here; cards of the running trick enter through their played
    // marks and the card count.
    for (int q = 1; q < s.StichNr && q <= 9; ++q) {
        mischen(static_cast<std::uint32_t>(s.Stiche[q].Ausspieler));
        for (const TKarte& k : s.Stiche[q].Karten) mischen(k.Farbe * 16u + k.Wert);
    }
    return mischen.Wert;
}

}  // namespace

std::uint64_t Verteilung(const TSpielSituation& s) {
    TMischer mischen;
    VerteilungMischen(mischen, s, false);
    return mischen.Wert;
}

TKartenPipeline::~TKartenPipeline() {
    Anhalten();
}

void TKartenPipeline::Leeren() {
    Anhalten();
    const std::lock_guard<std::mutex> lock(sperre_);
    // Zeroing the cards is enough, since Karte rejects a 0 before it looks at the fingerprint.
    for (auto& sitz : karten_)
        for (auto& k : sitz) k = 0;
}

int TKartenPipeline::Karte(const TSpielSituation& s) const {
    if (!IstSitz(s.AmZug) || s.StichNr < 1 || s.StichNr > 9) return 0;
    int karte = 0;
    {
        const std::lock_guard<std::mutex> lock(sperre_);
        karte = karten_[s.AmZug][s.StichNr];
        if (karte <= 0 || stellungen_[s.AmZug][s.StichNr] != Stellung(s)) return 0;
    }
    return IstKarteErlaubtTrumpfspiel(s, karte) ? karte : 0;
}

int TKartenPipeline::KarteAbwarten(const TSpielSituation& s) const {
    if (IstSitz(s.AmZug) && s.StichNr >= 1 && s.StichNr <= 9) {
        const std::uint64_t stellung = Stellung(s);
        std::unique_lock<std::mutex> lock(sperre_);
        // The thread plays the round on in order: once its copy is past this position, the
        // position's card is kept or never will be.
        geaendert_.wait(lock, [&] {
            // With 6 cards played in `s`, a `stand_` of 5 or 6 keeps waiting and 7 ends it.
            // Without a running thread the wait returns at once.
            return !laeuft_ || stand_ > s.KartenGespielt ||
                   (karten_[s.AmZug][s.StichNr] > 0 && stellungen_[s.AmZug][s.StichNr] == stellung);
        });
    }
    // Karte takes the lock itself, so the waiting lock must be released by here.
    return Karte(s);
}

TKartenPipeline::TWerte TKartenPipeline::Werte(int gespielt) const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return gespielt >= 0 && gespielt <= 35 ? werte_[gespielt] : TWerte{};
}

bool TKartenPipeline::Laeuft() const {
    const std::lock_guard<std::mutex> lock(sperre_);
    return laeuft_;
}

void TKartenPipeline::Ablegen(int sitz, int stich, int karte, std::uint64_t stellung) {
    const std::lock_guard<std::mutex> lock(sperre_);
    karten_[sitz][stich] = karte;
    stellungen_[sitz][stich] = stellung;
}

void TKartenPipeline::Legen(int karte, const TSpielSituation& situation, const TRegeln& regeln,
                            const TSuche& suche, const TWeiter& weiter) {
    // From 32 cards on each seat has just its last card, so there is nothing to choose.
    if (situation.KartenGespielt >= 32) return;
    try {
        TSpielSituation kopie = situation;
        if (!KarteSpielenTrumpfspiel(kopie, regeln, karte)) return;
        while (kopie.KartenGespielt < 32) {
            {
                const std::lock_guard<std::mutex> lock(sperre_);
                stand_ = kopie.KartenGespielt;
            }
            geaendert_.notify_all();
            const TKartenListe legal = ErlaubteKartenTrumpfspiel(kopie);
            if (legal.Anzahl == 0) return;
            const int s = kopie.AmZug;
            int naechste = 0;
            // Tested before the seat, so a forced card of seat 1 is also kept and played, and the
            // look-ahead continues past it.
            if (legal.Anzahl == 1) {
                naechste = legal.Karten[0];
            } else {
                // The human's own moves are not thought ahead, nor anything once it may not go on.
                if (s == 1) return;
                naechste = Karte(kopie);
                if (!naechste) {
                    if (halt_ || !weiter()) return;
                    TWerte werte;
                    // Searched without the lock, so Karte and Werte can answer meanwhile.
                    naechste = suche(kopie, werte);
                    const std::lock_guard<std::mutex> lock(sperre_);
                    werte_[kopie.KartenGespielt] = werte;
                }
            }
            if (!IstKarteErlaubtTrumpfspiel(kopie, naechste)) return;
            // Must come before the card is played on the copy: a lookup computes the fingerprint
            // of the position in which the card is still to be chosen.
            Ablegen(s, kopie.StichNr, naechste, Stellung(kopie));
            geaendert_.notify_all();
            if (!KarteSpielenTrumpfspiel(kopie, regeln, naechste)) return;
        }
    } catch (const std::exception&) {
        {
            const std::lock_guard<std::mutex> lock(sperre_);
            for (auto& sitz : karten_)
                for (auto& k : sitz) k = 0;
        }
        regeln.Umg().FehlerLoggen("legekarteninpipeline");
    }
}

void TKartenPipeline::Starten(int karte, const TSpielSituation& situation, const TRegeln& regeln,
                              TSuche suche, TWeiter weiter) {
    // Assigning to a `std::thread` that is still joinable would terminate the program, so the
    // previous run is joined first.
    Anhalten();
    {
        const std::lock_guard<std::mutex> lock(sperre_);
        // Set before the thread exists, so a KarteAbwarten right after Starten waits instead of
        // finding nothing running.
        laeuft_ = true;
        stand_ = situation.KartenGespielt;
    }
    halt_ = false;
    thread_ =
        std::thread([this, karte, situation, regeln, suche = std::move(suche), weiter = std::move(weiter)] {
            Legen(karte, situation, regeln, suche, weiter);
            {
                const std::lock_guard<std::mutex> lock(sperre_);
                laeuft_ = false;
            }
            geaendert_.notify_all();
        });
}

// The flag is read only between searches, so this can block for the length of one. Calling it from
// the search callbacks would make the thread join itself, and calling it with `sperre_` held could
// block forever, as the thread needs that lock to finish.
void TKartenPipeline::Anhalten() {
    halt_ = true;
    if (thread_.joinable()) thread_.join();
    halt_ = false;
}

}  // namespace duzo::schieber
