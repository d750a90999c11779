/*
 * Carries out changes of the table's state and keeps a readable trace of them. set_state first
 * runs the hook BeiStatusWechsel, which starts timers and sends online messages, and then, if the
 * state really differs, records the change in counters, a ring of 20 entries and a list of recent
 * states before storing it. The hook remembers the last state it handled in its own field, so the
 * two filter repeats independently. StatusVerlaufText turns the ring and the list back into text
 * through StatusName.
 */
#include "duzo/engine/tischstatus.h"

#include <string>

#include "duzo/engine/tisch.h"

namespace duzo {

namespace {
// Indexed by the number of the state, so the order must match the enum exactly: Namen[49] is
// "Coiffeur1" because Coiffeur1 = 49. A new state needs its entry at the same position and a
// larger StatusAnzahl; a missing entry would leave a null pointer at the end.
const char* const Namen[StatusAnzahl] = {
    "ReplayMode",
    "Spiel_beendet",
    "Gegeben",
    "Geordnet",
    "bieten_1",
    "trumpfe_1",
    "sage_1",
    "Warte_auf_Eingabe",
    "Mache_Trumpf_Pause",
    "Es_wird_geboten",
    "Im_Spiel",
    "Putzer_1_Sagtan",
    "PutzerAnsage",
    "Punktenachtrag",
    "PunkteNachtrag_WegenWeis",
    "Mit_Stoeck_raus",
    "WarteAufGeben",
    "StatusNimmVomTisch_NachWeisen",
    "statusNimmvomtisch",
    "VomTischNehmen",
    "WerKommt",
    "KommenSie",
    "SpielerIn1Gibt",
    "Trumpfansagen",
    "Schieber_geschoben",
    "WeisAnzeige",
    "EinsWaehltWeiskarten",
    "EinsWaehltNachweisWeiskarten",
    "EinsWaehltWeisHoehe",
    "WeisWirdGezeigt",
    "WeiseBlattzahl",
    "WeiseHoehe",
    "WeiseHoehe1",
    "EinsIstDran",
    "WillEinsWeisen",
    "WarteAuf1",
    "Fertig",
    "Internet_Start",
    "Verbindungsaufbau",
    "trumpf_suche",
    "trumpf_macht_1",
    "was_trumpf",
    "_WarteAufTurnierSpiel",
    "vorhandtrumpf",
    "geschobentrumpf",
    "TSchieber_1MachtVorhand",
    "Mache_Nachweis",
    "TSchieber_1MachtGeschoben",
    "Unbenutzt48",
    "Coiffeur1",
    "Coiffeur2",
    "Coiffeur3",
    "Coiffeur4",
    "Coiffeur5",
    "FinalTimerArbeitet",
    "ProcMsg_State",
    "UserWillNeues",
    "VerlaufFrageNachNeuGeben",
    "WeiterSpielenClicken",
    "NachRunde1Ordnen",
    "NachRunde2PlOrdnen",
    "KarteGepostet",
    "WarteAufSlalomGeschobenTrumpf",
    "MacheDenGeschobenenTrumpf",
    "MacheTrumpfUndStarte",
    "WarteAufStart",
    "InternetSchieberWarteBisAlleStart",
    "ZeigeZwiRes",
    "BerechneKarte",
    "DummyStatus",
    "VomTischNehmenUnd1GibtDanach",
    "NullStatus",
    "ProcCoiffeurTrumpfen",
    "CoiffeurEntscheidungsFenster",
    "CEFWirdGezeigt",
    "SidiBarraniTr",
    "Sidi1WaehltObeOderUnde",
    "NeuGestartet",
    "WartenBisAlleAngesagt",
    "BefehlAbarb",
    "SchreibeRaenge",
    "WarteAufKartenVomServer",
    "proc_weiterspielen",
    "DiffTrumpfenAusspieler",
    "ProgrammSchliesst",
    "KeinStatus",
    "HandjassJA1",
    "HandjassJA2",
    "HandjassJA3",
    "HandjassJA4",
    "HandDuzoStart",
    "SpielWirdGeladen",
    "LadeSpielDaten",
    "UpdateWirdInstalliert",
    "EinsHatWeisHoeheGewaehlt",
    "PruefeAufStoeckWeis",
    "threadwarteaufvorhandtrumpf",
    "threadwarteaufgeschobentrumpf",
    "ThreadAnhaltenS",
    "KartenGeordnet",
    "WarteAufAutoPlayGeschobenTrumpf",
    "StartStatus",
    "WarteMitSchliessen",
    "Dummy",
};
}  // namespace

const char* StatusName(int wert) {
    return wert >= 0 && wert < StatusAnzahl ? Namen[wert] : "?";
}

// Both the hook and the stopwatch read Spiel.AmZug, so the caller sets whose turn it is before
// changing to Im_Spiel.
void TTisch::set_state(std::int32_t aufrufer, status neu, bool hookUeberspringen) {
    // Runs before the equality test because the hook compares with LetzterHookStatus. If a state
    // was entered with hookUeberspringen, setting it again without the flag still runs the hook,
    // although the table state stays the same.
    if (!hookUeberspringen) BeiStatusWechsel(neu, false);
    // A repeated state ends here, so it neither saves the cards again nor takes up a ring entry.
    if (neu == TischStatus) return;
    // The range test relies on Coiffeur1 to Coiffeur5 being numbered without a gap, 49 to 53.
    if (neu >= Coiffeur1 && neu <= Coiffeur5) LetzterCoiffeurStatus = neu;
    // A round a Weis decided is recorded like any other.
    if (neu == Punktenachtrag || neu == PunkteNachtrag_WegenWeis) Programm().KartenSpeichern(Spiel);
    const std::uint32_t jetzt = Programm().TickZahl();
    LetzterAufrufer = aufrufer;
    // Starts again at 0 at the largest 32-bit value, since a signed overflow would be undefined.
    StatusWechselZaehler = StatusWechselZaehler == 2147483647 ? 0 : StatusWechselZaehler + 1;
    StatusWechselZeit = jetzt;
    if (Programm().ProtokollAktiv()) Programm().ProtokollSenden(std::string("set_state ") + StatusName(neu));

    // The index runs from 1 to 20 and then returns to 1, overwriting the oldest entry.
    StatusRingIndex = StatusRingIndex >= 20 ? 1 : StatusRingIndex + 1;
    StatusRing.Status[StatusRingIndex] = neu;
    StatusRing.Tick[StatusRingIndex] = jetzt;
    StatusRing.Aufrufer[StatusRingIndex] = aufrufer;

    // laststates: move-to-front list of the last 20 distinct states.
    int p = 20;
    // A state not in the list leaves p at 20, so the shift drops the last one. If slots 1 to 3
    // hold 10, 18, 19 and neu is 19, p is 3 and they become 19, 10, 18.
    for (int i = 1; i <= 20; ++i)
        if (laststates[i] == neu) {
            p = i;
            break;
        }
    for (int i = p; i >= 2; --i) laststates[i] = laststates[i - 1];
    laststates[1] = neu;

    if (neu == Spiel_beendet && Online().IstOnlineVerbunden()) {
        Online().InfoKanalSenden("Spiel beendet - Abbruchtimer starten", 245);
        SpielBeendetTimer.Enabled = true;
    }
    if (StoppuhrAktiv) {
        const byte alt = TischStatus;
        if (alt != SpielerIn1Gibt && neu == Im_Spiel && Spiel.AmZug == 1) Programm().Stoppuhr("START");
        if (neu == SpielerIn1Gibt) Programm().Stoppuhr("STOP");
        if (neu == StatusNimmVomTisch_NachWeisen || neu == statusNimmvomtisch) Programm().Stoppuhr("START");
        if (neu == VomTischNehmen) Programm().Stoppuhr("STOP");
        if (neu == WarteAufGeben) Programm().Stoppuhr("START");
        if (alt == WarteAufGeben) Programm().Stoppuhr("STOP");
    }
    // Written last, so the calls above still find the previous state in it.
    tischStatus_ = neu;
}

void TTisch::BeiStatusWechsel(status neu, bool erzwingen) {
    if (!erzwingen && neu == LetzterHookStatus) return;
    ++HookZaehler;
    // A forced repeat of Spiel_beendet does not send the end messages a second time.
    if (neu != LetzterHookStatus && neu == Spiel_beendet) {
        Online().InfoKanalSenden("Das Spiel ist zu Ende.", 0);
        Online().SendeAnOnlineClient(250, "STOP", false);
        StartGedrueckt = false;
    }
    if ((neu == StatusNimmVomTisch_NachWeisen || neu == statusNimmvomtisch) && StichAutoRein) {
        automatischstichreintimer.Interval = static_cast<std::uint32_t>(VomTischNehmenZeit);
        automatischstichreintimer.Enabled = true;
    }
    if (neu == SpielerIn1Gibt) Entscheidungen().WeisKartenPruefen();
    if (TurnierZeitlimite) {
        // Switched off on each run that gets this far, so a state without a limit also ends the
        // countdown of the one before.
        turniertimer.Enabled = false;
        std::int32_t limit = 0;
        if (neu == StatusNimmVomTisch_NachWeisen || neu == statusNimmvomtisch || neu == WarteAufGeben)
            limit = 3000;
        else if (neu == Im_Spiel && Spiel.KartenGespielt < 36 && Spiel.AmZug == 1)
            limit = 7000;
        if (limit > 0) {
            // The hook counter marks which run started the timer.
            TurnierTimerStempel = HookZaehler;
            turniertimer.Enabled = true;
            TurnierTimerStart = static_cast<std::int32_t>(Programm().TickZahl());
            TurnierZeitLimit = limit;
        }
    }
    // Updated at the end because the test for Spiel_beendet above needs the previous value.
    LetzterHookStatus = neu;
}

std::string TTisch::StatusVerlaufText() const {
    std::string text;
    // Walks backwards from the newest entry: with index 3 the order is 3, 2, 1, 20, 19 and so on
    // down to 4.
    int i = StatusRingIndex;
    for (int n = 0; n < 20; ++n) {
        text += std::string(StatusName(StatusRing.Status[i])) + "-" + std::to_string(StatusRing.Aufrufer[i]) +
                "-" + std::to_string(StatusRing.Tick[i]) + " <- ";
        i = i <= 1 ? 20 : i - 1;
    }
    text += "\r\nlaststates[]";
    for (byte s : laststates) text += std::string(StatusName(s)) + " <- ";
    return text;
}

}  // namespace duzo
