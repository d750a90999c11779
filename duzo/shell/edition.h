#pragma once
// Edition texts and branding: every text that names the product, its online client, its web
// site or its contact addresses comes from EditionsText, and "XYX" in captions becomes the
// product name. The program always runs as edition 1; its web and mail addresses are settings
// of the build (DUZO_WEBSEITE and friends).

#include <string>
#include <string_view>

namespace duzo::shell {

class TFehlerSenke;

// The text of that kind for an edition; an unknown kind or edition gives the empty text.
std::string EditionsText(int edition, int art);
// Replaces every occurrence of the pattern, scanning on after each inserted replacement;
// an empty pattern changes nothing.
std::string TextErsetzen(std::string_view muster, std::string_view ersatz, std::string_view text);
// A program file named as the system names it ("duzo.exe") as it lies on this system.
std::string ProgrammDateiName(std::string_view name);

// A menu item as the window layer shows it: caption, component name, visibility and sub-items.
class TMenuEintrag {
  public:
    virtual ~TMenuEintrag() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string Name() const = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool sichtbar) = 0;
    virtual int Anzahl() const = 0;
    virtual TMenuEintrag& Eintrag(int i) = 0;
};

// The pictures an edition folder may replace; the table window implements it.
class TEditionsBilder {
  public:
    virtual ~TEditionsBilder() = default;
    // Loads the picture file into the named image of the table; false when it cannot be loaded.
    virtual bool BildLaden(const std::string& bild, const std::string& datei) = 0;
};

class TEdition {
  public:
    explicit TEdition(TFehlerSenke& log) : FLog(log) {}

    int Edition = 1;
    bool TischAnzeigen = true;

    std::string Produktname() const { return EditionsText(Edition, 1); }
    // The text with every "XYX" replaced by the product name.
    std::string ProduktnameEinsetzen(std::string_view text) const;

    void menuCaptionsAnpassen(TMenuEintrag& hauptmenu);
    void MenuItemAnpassen(TMenuEintrag& eintrag);

    // Reads the edition folders (program folder, then data folder; both end with "/"): the
    // edition file and the replacement pictures. Sets the display name of AlveraSchieber.
    void EditionLaden(const std::string& programmOrdner, const std::string& datenVerzeichnis,
                      TEditionsBilder& bilder, std::string& alveraSchieberName);

  private:
    void Anpassen(TMenuEintrag& eintrag, const char* tag);
    TFehlerSenke& FLog;
};

}  // namespace duzo::shell
