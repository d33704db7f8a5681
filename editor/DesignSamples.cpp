/*
 * Keeps the looks that new schema elements and desktops start from. Each of the seven sample kinds
 * has three samples: Init holds the built-in look, Def holds the current settings, and Old holds a
 * saved copy that can be restored. All 21 samples are owned by one component, alongside the
 * desktop colours and the desktop size texts. SaveOld and RestoreOld copy Def to Old and back, and
 * ResetToInit copies Init over Def. ReadSettings and WriteSettings move Def to and from an ini
 * section, and ApplyTo copies Def onto the elements of a desktop. One instance can be registered
 * through a static pointer, which the destructor clears when that instance goes.
 */
#include "editor/DesignSamples.h"

#include "diagram/Entity.h"
#include "diagram/EntryPoint.h"
#include "diagram/Note.h"
#include "diagram/ProjectInfo.h"
#include "diagram/Relation.h"
#include "diagram/TextLabel.h"
#include "ui/Component.h"
#include "ui/Desktop.h"
#include "ui/GraphicsSettings.h"
#include "ui/IniFile.h"

#include <vector>

namespace {

// It is not owned here: SetCurrent stores the pointer as given, and only the destructor of that
// same instance clears it.
TDesignSamples* CurrentSamples = nullptr;

// The east-European character set of the samples' fonts.
constexpr int EastEuropeCharset = 238;

// Every sample with text shares this face, charset and size; only the colour passed in differs.
void SetSampleFont(ui::TFont* Font, ui::TColor Color) {
  Font->SetName(QStringLiteral("Arial"));
  Font->SetCharset(EastEuropeCharset);
  Font->SetHeight(-11);
  Font->SetColor(Color);
  Font->SetStyle(0);
}

void InitEntityLook(TEntity* E) {
  E->SetEffect3D(false);
  E->Brush()->SetColor(ui::clSilver);
  SetSampleFont(E->Font(), ui::clWindowText);
}

void InitNoteLook(TNote* N) {
  N->SetEffect3D(false);
  N->Brush()->SetColor(ui::clYellow);
  SetSampleFont(N->Font(), ui::clWindowText);
}

void InitProjectInfoLook(TProjectInfo* P) {
  P->SetEffect3D(false);
  P->Brush()->SetColor(ui::clLime);
  SetSampleFont(P->Font(), ui::clBlack);
  P->SetFormatStr(QString::fromLatin1(TProjectInfo::DefFormatStr));
}

void InitEntryPointLook(TEntryPoint* P) {
  P->SetEffect3D(false);
  P->Brush()->SetColor(ui::clRed);
}

// Tag 1 is what CreateLabel reads as true, so relation samples start out creating labels.
void InitRelationLook(TRelation* R) {
  R->SetEffect3D(false);
  R->Brush()->SetColor(ui::clBtnFace);
  R->SetRelationKind(rkOneManyToZeroMany);
  R->SetTolerance(4);
  R->SetTag(1);
}

void InitTextLabelLook(TTextLabel* L) {
  L->SetEffect3D(false);
  L->Pen()->SetColor(ui::clWindowText);
  L->Brush()->SetColor(ui::clCaptionText);
  SetSampleFont(L->Font(), ui::clWindowText);
}

template <class T, class Init>
void MakeSet(ui::TComponent* Owner, T*& InitSample, T*& DefSample, T*& OldSample, Init InitLook) {
  for (T** sample : {&InitSample, &DefSample, &OldSample}) {
    *sample = new T(Owner);
    InitLook(*sample);
  }
}

// An ini value that must be a non-negative integer in text form; anything else gives
// Default.
QString ReadSizeText(const TIniFile& IniFile, const QString& Section, const QString& Key, int Default,
                     int Max) {
  // A missing key reads as Default's text, and the text is trimmed before the checks.
  const QString text = IniFile.ReadString(Section, Key, QString::number(Default)).trimmed();
  bool ok = false;
  const int value = text.toInt(&ok);
  // The toInt check would let a leading plus through, so it is turned away here. For example, " 12
  // " gives "12", while "+5", "-1", "abc" and anything above Max give Default.
  if (!ok || value < 0 || value > Max || text.startsWith(QLatin1Char('+'))) return QString::number(Default);
  return text;
}

int SizeOf(const QString& Text) {
  bool ok = false;
  // Text that is not a number gives 0.
  const int value = Text.toInt(&ok);
  return ok ? value : 0;
}

// The settings keys of one sample's look: Prefix_Font (boxes, which have a font),
// Prefix_Brush, Prefix_Pen and Prefix_Effect3D (when it keeps one), in this order, for the
// samples in the order of TDesignSamples::TSampleSet.
struct TLookKeys {
  const char* Prefix;
  bool Effect3D;
};
// The entries are indexed in TSampleSet order, so LookKeys[i] belongs to samples[i]. The two label
// samples keep no Effect3D key.
constexpr TLookKeys LookKeys[TDesignSamples::SampleCount] = {
    {"Entity", true},   {"Note", true},       {"ProjectInfo", true},   {"EntryPoint", true},
    {"Relation", true}, {"TextLabel", false}, {"FreeTextLabel", false}};

QString LookKey(const TLookKeys& Keys, const char* Name) {
  return QString::fromLatin1(Keys.Prefix) + QLatin1Char('_') + QLatin1String(Name);
}

void WriteLook(TIniFile& IniFile, const QString& Section, const TLookKeys& Keys,
               const TMorvikGraphic* Sample) {
  // Only samples that cast to TRectangle write a font key.
  if (const auto* box = dynamic_cast<const TRectangle*>(Sample))
    WriteFontSetting(IniFile, Section, LookKey(Keys, "Font"), box->Font());
  WriteBrushSetting(IniFile, Section, LookKey(Keys, "Brush"), Sample->Brush());
  WritePenSetting(IniFile, Section, LookKey(Keys, "Pen"), Sample->Pen());
  if (Keys.Effect3D) IniFile.WriteBool(Section, LookKey(Keys, "Effect3D"), Sample->Effect3D());
}

// A missing Effect3D key turns the effect on.
void ReadLook(const TIniFile& IniFile, const QString& Section, const TLookKeys& Keys,
              TMorvikGraphic* Sample) {
  // A font is read only for samples that cast to TRectangle, as in WriteLook.
  if (auto* box = dynamic_cast<TRectangle*>(Sample))
    ReadFontSetting(IniFile, Section, LookKey(Keys, "Font"), box->Font());
  ReadBrushSetting(IniFile, Section, LookKey(Keys, "Brush"), Sample->Brush());
  ReadPenSetting(IniFile, Section, LookKey(Keys, "Pen"), Sample->Pen());
  if (Keys.Effect3D) Sample->SetEffect3D(IniFile.ReadBool(Section, LookKey(Keys, "Effect3D"), true));
}

} // namespace

TDesignSamples::TDesignSamples() : FOwner(std::make_unique<ui::TComponent>(nullptr)) {
  ui::TComponent* o = FOwner.get();
  MakeSet(o, InitEntity, DefEntity, OldEntity, InitEntityLook);
  MakeSet(o, InitNote, DefNote, OldNote, InitNoteLook);
  MakeSet(o, InitProjectInfo, DefProjectInfo, OldProjectInfo, InitProjectInfoLook);
  MakeSet(o, InitEntryPoint, DefEntryPoint, OldEntryPoint, InitEntryPointLook);
  MakeSet(o, InitRelation, DefRelation, OldRelation, InitRelationLook);
  MakeSet(o, InitTextLabel, DefTextLabel, OldTextLabel, InitTextLabelLook);
  MakeSet(o, InitFreeTextLabel, DefFreeTextLabel, OldFreeTextLabel, InitTextLabelLook);
}

// Only the registered instance unregisters; destroying any other leaves the current pointer alone.
TDesignSamples::~TDesignSamples() {
  if (CurrentSamples == this) CurrentSamples = nullptr;
}

TDesignSamples* TDesignSamples::Current() { return CurrentSamples; }
void TDesignSamples::SetCurrent(TDesignSamples* Samples) { CurrentSamples = Samples; }

// The create-label setting is kept as DefRelation's Tag, where any nonzero value means true.
bool TDesignSamples::CreateLabel() const { return DefRelation->Tag() != 0; }
void TDesignSamples::SetCreateLabel(bool Value) { DefRelation->SetTag(Value ? 1 : 0); }

void TDesignSamples::CopyLook(TMorvikGraphic* Target, const TMorvikGraphic* Source) {
  // Assign is followed by separate copies of a project info's format string and, between two
  // relations, the Tag, which carries the create-label setting.
  Target->Assign(Source);
  auto* pTarget = dynamic_cast<TProjectInfo*>(Target);
  auto* pSource = dynamic_cast<const TProjectInfo*>(Source);
  if (pTarget && pSource) pTarget->SetFormatStr(pSource->FormatStr());
  if (dynamic_cast<TRelation*>(Target) && dynamic_cast<const TRelation*>(Source))
    Target->SetTag(Source->Tag());
}

TDesignSamples::TSampleSet TDesignSamples::InitSamples() const {
  // These three sets must keep the order of LookKeys, because settings are paired with them by
  // index.
  return {InitEntity,   InitNote,      InitProjectInfo,  InitEntryPoint,
          InitRelation, InitTextLabel, InitFreeTextLabel};
}

TDesignSamples::TSampleSet TDesignSamples::DefSamples() const {
  return {DefEntity, DefNote, DefProjectInfo, DefEntryPoint, DefRelation, DefTextLabel, DefFreeTextLabel};
}

TDesignSamples::TSampleSet TDesignSamples::OldSamples() const {
  return {OldEntity, OldNote, OldProjectInfo, OldEntryPoint, OldRelation, OldTextLabel, OldFreeTextLabel};
}

void TDesignSamples::CopyLooks(const TSampleSet& Targets, const TSampleSet& Sources) {
  // Targets[i] takes the look of Sources[i] for each of the SampleCount kinds.
  for (int i = 0; i < SampleCount; ++i) CopyLook(Targets[i], Sources[i]);
}

void TDesignSamples::SaveOld() {
  CopyLooks(OldSamples(), DefSamples());
  OldDesktopColor = DesktopColor;
  OldDesktopLineColor = DesktopLineColor;
  // The size texts are kept as numbers, so text that is not a number saves as 0. For example,
  // "abc" comes back from RestoreOld as "0".
  OldDesktopWPag = SizeOf(DesktopWPag);
  OldDesktopHPag = SizeOf(DesktopHPag);
  OldDesktopWPix = SizeOf(DesktopWPix);
  OldDesktopHPix = SizeOf(DesktopHPix);
}

void TDesignSamples::RestoreOld() {
  CopyLooks(DefSamples(), OldSamples());
  DesktopColor = OldDesktopColor;
  DesktopLineColor = OldDesktopLineColor;
  DesktopWPag = QString::number(OldDesktopWPag);
  DesktopHPag = QString::number(OldDesktopHPag);
  DesktopWPix = QString::number(OldDesktopWPix);
  DesktopHPix = QString::number(OldDesktopHPix);
}

void TDesignSamples::ResetToInit() {
  // The size texts stay as they are here, and only the looks, the create-label setting and the
  // colours go back to their initial values.
  CopyLooks(DefSamples(), InitSamples());
  SetCreateLabel(true);
  DesktopColor = InitDesktopColor;
  DesktopLineColor = InitDesktopLineColor;
}

void TDesignSamples::WriteSettings(TIniFile& IniFile, const QString& Section) const {
  auto key = [](const char* Name) { return QString::fromLatin1(Name); };
  const TSampleSet samples = DefSamples();
  for (int i = 0; i < SampleCount; ++i) {
    WriteLook(IniFile, Section, LookKeys[i], samples[i]);
    // The format string and the create-label flag are written right after the look of their own
    // sample.
    if (samples[i] == DefProjectInfo)
      IniFile.WriteString(Section, key("ProjectInfo_FormatStr"), DefProjectInfo->FormatStr());
    if (samples[i] == DefRelation) IniFile.WriteBool(Section, key("Relation_CreateLabel"), CreateLabel());
  }
  IniFile.WriteInteger(Section, key("Desktop_BrushColor"), DesktopColor);
  IniFile.WriteInteger(Section, key("Desktop_PenColor"), DesktopLineColor);
  IniFile.WriteString(Section, key("Desktop_WidthPag"), DesktopWPag);
  IniFile.WriteString(Section, key("Desktop_HeightPag"), DesktopHPag);
  IniFile.WriteString(Section, key("Desktop_WidthPix"), DesktopWPix);
  IniFile.WriteString(Section, key("Desktop_HeightPix"), DesktopHPix);
}

void TDesignSamples::ReadSettings(const TIniFile& IniFile, const QString& Section) {
  auto key = [](const char* Name) { return QString::fromLatin1(Name); };
  // Starting from the initial looks makes any key the section lacks fall back to the built-in
  // value.
  ResetToInit();
  const TSampleSet samples = DefSamples();
  for (int i = 0; i < SampleCount; ++i) {
    ReadLook(IniFile, Section, LookKeys[i], samples[i]);
    if (samples[i] == DefProjectInfo)
      DefProjectInfo->SetFormatStr(
          IniFile.ReadString(Section, key("ProjectInfo_FormatStr"), InitProjectInfo->FormatStr()));
    if (samples[i] == DefRelation)
      SetCreateLabel(IniFile.ReadBool(Section, key("Relation_CreateLabel"), true));
  }
  DesktopColor = IniFile.ReadInteger(Section, key("Desktop_BrushColor"), InitDesktopColor);
  DesktopLineColor = IniFile.ReadInteger(Section, key("Desktop_PenColor"), InitDesktopLineColor);
  // Each size text is checked by ReadSizeText, so the texts hold only digit strings within their
  // limits.
  DesktopWPag = ReadSizeText(IniFile, Section, key("Desktop_WidthPag"), TSchemaDesktop::DefaultWidthPag,
                             TSchemaDesktop::MaxPages);
  DesktopHPag = ReadSizeText(IniFile, Section, key("Desktop_HeightPag"), TSchemaDesktop::DefaultHeightPag,
                             TSchemaDesktop::MaxPages);
  DesktopWPix = ReadSizeText(IniFile, Section, key("Desktop_WidthPix"), TSchemaDesktop::DefaultWidthPix,
                             TSchemaDesktop::MaxPixels);
  DesktopHPix = ReadSizeText(IniFile, Section, key("Desktop_HeightPix"), TSchemaDesktop::DefaultHeightPix,
                             TSchemaDesktop::MaxPixels);
}

void TDesignSamples::ApplyTo(ui::TDesktop* Desktop) const {
  if (!Desktop) return;
  Desktop->SetColor(DesktopColor);
  std::vector<ui::TControl*> controls;
  // The controls are listed before anything changes, so both loops below walk the same fixed set.
  for (int i = 0; i < Desktop->ControlCount(); ++i) controls.push_back(Desktop->Control(i));
  // Each element takes the look as it stands at 100 % and shows it at its own zoom.
  for (ui::TControl* c : controls) {
    // Each control takes at most one look: that of the first type in this chain it casts to.
    // Labels whose Tag is 0 are left untouched.
    if (auto* note = dynamic_cast<TNote*>(c))
      CopyLook(note, DefNote);
    else if (auto* entity = dynamic_cast<TEntity*>(c))
      CopyLook(entity, DefEntity);
    else if (auto* info = dynamic_cast<TProjectInfo*>(c))
      CopyLook(info, DefProjectInfo);
    else if (auto* point = dynamic_cast<TEntryPoint*>(c))
      CopyLook(point, DefEntryPoint);
    else if (auto* relation = dynamic_cast<TRelation*>(c))
      relation->Assign(DefRelation); // the relation's own Tag is not a setting
    else if (auto* label = dynamic_cast<TTextLabel*>(c); label && label->Tag() != 0)
      CopyLook(label, DefTextLabel);
  }
  // The labels took the sizes of their new fonts: their relations place them anew.
  for (ui::TControl* c : controls)
    if (auto* relation = dynamic_cast<TRelation*>(c)) relation->ChangePositionOfMainLabel();
  // Anchors held inside boxes that the look shrank at a zoom are held so at 100 %.
  if (auto* watch = dynamic_cast<TAnchorWatch*>(Desktop)) watch->SettleHeldAnchors();
}
