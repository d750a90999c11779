/*
 * Builds the table's result display as a set of callbacks and hands its address to the form's
 * table evaluation. The callbacks reach back into the main window, the form and the table window
 * by reference, so these three must outlive the returned object. The caller owns that object; the
 * table keeps just a raw pointer to it.
 */
#include "duzo/shell/resultatanbindung.h"

#include "common/meininifile.h"

#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"

namespace duzo::shell {

std::unique_ptr<table::TResultatAnzeige> ResultatAnzeigeAnbinden(THauptfenster& fenster, TTavolinaForm& form,
                                                                 table::TTischFenster& tisch) {
    auto a = std::make_unique<table::TResultatAnzeige>();
    a->Produkt = form.Edition.Produktname();
    a->Eltern = &fenster;
    a->StandMalen = [&fenster](const TWerte& stand, std::int32_t runde, bool final) {
        auto* maler = fenster.Maler();
        if (!maler) return;
        // The kind's totals are the standings; hiding the box keeps the score history.
        auto e = maler->StandEingabenVonTisch();
        e.HatGesamtstand = true;
        for (int s = 1; s <= 4; ++s) e.Gesamt[static_cast<std::size_t>(s)] = stand[s];
        e.Runde = runde;
        maler->SchlussstandZeichnen(final, e);
        fenster.update();
    };
    a->VerlaufOeffnen = [&fenster] { fenster.Verlauf1Click(); };
    a->WettbewerbRundeEnde = [&tisch](const TWerte& summen) { tisch.WettbewerbsRundeBeendet(summen); };
    a->PositionLaden = [&form, &fenster](QWidget& w, const std::string& name) {
        // Without an options file the window stays where it is, and the save callback below writes
        // nothing.
        if (!form.OptionenIni) return;
        const common::TPunkt p =
            common::LadeFensterposition(*form.OptionenIni, name, -1, -1, {w.width(), w.height()},
                                        {fenster.BildschirmBreite(), fenster.BildschirmHoehe()});
        w.move(p.X, p.Y);
    };
    a->PositionSpeichern = [&form](QWidget& w, const std::string& name) {
        if (form.OptionenIni) common::SpeichereFensterposition(*form.OptionenIni, name, w.x(), w.y());
    };
    // With Autoplay1 off the answer is true whatever ResultatZeigen says; with it on,
    // ResultatZeigen decides.
    a->FensterErlaubt = [&tisch] { return !tisch.Tisch.Autoplay1 || tisch.Autoplay.ResultatZeigen; };
    form.Tisch.Wertung.Anzeige = a.get();
    return a;
}

}  // namespace duzo::shell
