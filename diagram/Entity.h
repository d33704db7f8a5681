#pragma once
// The box of one table: a caption, optionally its attribute rows (name, property, key
// flag), a corner mark for the kind of entity and a toggle box that folds the rows away.
// It sizes itself to its contents.

#include "diagram/Attributes.h"
#include "diagram/Rectangle.h"

#include <QString>
#include <memory>

namespace Morvik {
class TTable;
}
namespace ui {
class TImageList;
}

enum class TEntityType {
  etNone,
  etKernel,
  etCharacteric,
  etAssociative
};

class TEntity : public TRectangle {
public:
  // Layout metrics at 100 % zoom.
  static constexpr int DefToggleSize = 10;
  static constexpr int DefMargin = 20;
  static constexpr int DefExtraHeight = 14;
  static constexpr int DefMinWidth = 50;
  static constexpr int DefMinHeight = 35;
  // Below the caption row: the separator, and the first attribute row.
  static constexpr int DefSeparatorOffset = 5;
  static constexpr int DefRowOffset = 11;

  explicit TEntity(ui::TComponent* Owner);
  TDiagramKind DiagramKind() const override { return TDiagramKind::Entity; }
  // An entity that sizes itself to its contents is not resized by hand.
  bool CanResize() const override { return !FAutoSize; }
  ~TEntity() override;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  bool DrawAll() const { return FDrawAll; }
  void SetDrawAll(bool Value);
  bool DrawProperty() const { return FDrawProperty; }
  void SetDrawProperty(bool Value);
  TEntityType EntityType() const { return FEntityType; }
  void SetEntityType(TEntityType Value);
  // The owned rows; any change of them re-sizes the entity.
  TAttributes* Attributes() const { return FAttributes.get(); }
  // Icons of key rows (not owned); forgotten when the list is removed.
  ui::TImageList* Images() const { return FImages; }
  void SetImages(ui::TImageList* Value);

  // The bound table of the plug-in model (owned by the model), or null.
  Morvik::TTable* Table() const { return FTable; }
  void SetTable(Morvik::TTable* Value) { FTable = Value; }
  // Created by reverse engineering and not yet placed.
  // The plug-in has removed the table already: deleting the entity leaves it alone.
  bool TableDropped() const { return FTableDropped; }
  void SetTableDropped(bool Value) { FTableDropped = Value; }
  bool IsNew() const { return FIsNew; }
  void SetIsNew(bool Value) { FIsNew = Value; }

  int Delta() const { return FDelta; }
  ui::TPoint ClickPoint() const { return FClickPoint; }
  int ToggleSize() const { return FToggleSize; }
  int Margin() const { return FMargin; }
  int ExtraHeight() const { return FExtraHeight; }
  int SeparatorOffset() const { return FSeparatorOffset; }
  int RowOffset() const { return FRowOffset; }
  int MinWidth() const override { return FMinWidth; }
  int MinHeight() const override { return FMinHeight; }

  // Takes the size the contents need (with AutoSize), never below the minimum; repaints
  // when Repaint is set or AutoSize is off.
  void SetSize(bool Repaint);
  // The size the contents need, with every text measured afresh.
  void CountNewWidthAndHeight(int& AWidth, int& AHeight);
  // Text row height: height of "XyŠ" in the entity's font plus 2.
  void CountNewDelta();
  // Index of the first row named Name (exact comparison), or -1.
  int GetAttributeIndex(const QString& Name) const;
  // Handles a click at (X, Y) as if the mouse had been pressed and released there.
  void CustomClick(int X, int Y);

  void Loaded() override;
  void FontChanged(ui::TObject* Sender) override;
  void MyMoveAndResize(ui::TObject* Sender) override;
  void MyOnChangeAttributes(ui::TObject* Sender);
  void ChangeScale(int M, int D) override;
  // Within one zoom, the steps that another step follows: a box sized to its contents takes
  // its scaled place in them and is sized, its texts measured, at the last step only.
  void SetLaterStepFollows(bool Value) { FLaterStepFollows = Value; }
  void AdjustScaling(const int FontSize) override;
  void PaintSelfToPrintCanvas(const int MulX, const int MulY, const int DivX, const int DivY, const int X,
                              const int Y, ui::TCanvas* Canvas) override;

protected:
  void Paint() override;
  void MouseDown(ui::TMouseButton Button, ui::TShiftState Shift, int X, int Y) override;
  void Click() override;
  void Notification(ui::TComponent* AComponent, ui::TOperation Operation) override;

private:
  // What the entity's texts measure in its font: the caption, the row height and the widest
  // row name and property (with DrawAll only).
  struct TTextSizes {
    int CaptionWidth = 0;
    int CaptionHeight = 0;
    int Delta = 0;
    int NameMax = 0;
    int PropMax = 0;
    bool Rows = false;
  };
  TTextSizes MeasureTexts();
  // The same in the font that Canvas holds.
  TTextSizes MeasureTexts(ui::TCanvas* C) const;
  // The measures of the texts, taken now unless the texts and the font are as when last taken.
  const TTextSizes& MeasuredTexts();
  // The size the contents need from texts of Sizes.
  void ContentSize(const TTextSizes& Sizes, int& AWidth, int& AHeight) const;
  // The texts are measured again at the next sizing: the font, the caption or the rows changed.
  void TextsChanged() { FTextsMeasured = false; }
  // Stores a changed value and re-sizes the entity (see SetSize).
  template <typename T>
  void Store(T& Field, const T& Value, bool Repaint);
  // The attribute rows from FirstY down, Delta apart: key rows bold with their icon of
  // IconWidth x IconHeight at IconX (none when IconWidth is 0), names at NameX and, with
  // DrawProperty, the properties Gap right of the widest name.
  // Outside Room (when given) a text is left out whole.
  void DrawRows(ui::TCanvas* C, int IconX, int IconWidth, int IconHeight, int NameX, int FirstY, int Delta,
                int Gap, const ui::TRect* Room = nullptr);
  // Where Paint puts texts of TextHeight (in the font the canvas holds), Delta apart: the
  // caption's top, the separator, the first row, the row height, the names' left and the gap
  // before the properties. Zoomed, the rows move up towards the separator where the box's
  // height needs it.
  struct TTextPlaces {
    int CaptionY = 0, SeparatorY = 0, FirstY = 0, Delta = 0, NameX = 0, Gap = 0;
  };
  TTextPlaces PlaceTexts(int TextHeight) const;
  // The size the contents need from texts of Sizes with the given metrics; IconWidth < 0
  // without icons.
  void NeededSize(const TTextSizes& Sizes, int T, int M, int E, int IconWidth, int MinW, int MinH,
                  int& AWidth, int& AHeight) const;
  // Zoomed: the least size in which the texts of Sizes keep off the frame.
  void TextRoom(const TTextSizes& Sizes, int& AWidth, int& AHeight) const;
  // The key icons the box draws: none while zoomed, where the names keep the icons' room.
  const ui::TImageList* ShownImages() const { return Zoomed() ? nullptr : FImages; }
  void DrawCornerMark(ui::TCanvas* C);
  void DrawToggleBox(ui::TCanvas* C);

  QString FCaption;
  bool FAutoSize = true;
  bool FDrawAll = true;
  bool FDrawProperty = true;
  TEntityType FEntityType = TEntityType::etNone;
  std::unique_ptr<TAttributes> FAttributes;
  ui::TImageList* FImages = nullptr;
  Morvik::TTable* FTable = nullptr;
  bool FIsNew = false;
  bool FTableDropped = false;
  int FDelta = 0;
  ui::TPoint FClickPoint;
  int FToggleSize = DefToggleSize;
  int FMargin = DefMargin;
  int FExtraHeight = DefExtraHeight;
  int FSeparatorOffset = DefSeparatorOffset;
  int FRowOffset = DefRowOffset;
  int FMinWidth = DefMinWidth;
  int FMinHeight = DefMinHeight;
  // The width of the key icons the entity shows at 100 % (-1: none), also while zoomed, where
  // it shows none: its box is its size at 100 % scaled.
  int FIconRoom = -1;
  // The texts are measured when they or the font change, not when the box moves, resizes or
  // takes new margins; a zoom step measures each of them once.
  TTextSizes FTextSizes;
  bool FTextsMeasured = false;
  // Within ChangeScale: the box sizes once, when the font and the margins are scaled.
  bool FScaling = false;
  bool FLaterStepFollows = false;
};
