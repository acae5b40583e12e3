// Feeds arbitrary text to the form reader. Bad input must end in a library exception with nothing
// leaked; input that reads must write, read back and write again to the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "Platform/Rtl/Collections.h"
#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Rtl/Streams.h"
#include "Platform/Rtl/StringList.h"

using namespace px;

namespace {

enum class TKind { kA, kB, kC };
const TEnumInfo KindInfo{"TKind", {"kA", "kB", "kC"}};

class TFuzzFont : public TPersistent {
  PX_CLASS(TFuzzFont, TPersistent)
 public:
  Integer Size = 8;
  String Name = "Sans";
  TColor Color = clBlack;
  static void Publish(TPublisher<TFuzzFont>& P) {
    P.Int("Size", &TFuzzFont::Size, &TFuzzFont::Size).Default(8);
    P.Str("Name", &TFuzzFont::Name, &TFuzzFont::Name).Default("Sans");
    P.Color("Color", &TFuzzFont::Color, &TFuzzFont::Color).Default(clBlack);
  }

 protected:
  TFuzzFont() = default;
};
PX_IMPLEMENT_CLASS(TFuzzFont)

class TFuzzBox;

class TFuzzItem : public TCollectionItem {
  PX_CLASS(TFuzzItem, TCollectionItem)
 public:
  double X = 0;
  Single Y = 0;
  TFuzzBox* Target = nullptr;
  Integer Index = -1;
  static void Publish(TPublisher<TFuzzItem>& P) {
    P.Float("X", &TFuzzItem::X, &TFuzzItem::X);
    P.Float("Y", &TFuzzItem::Y, &TFuzzItem::Y).Default(0.0);
    P.Component("Target", &TFuzzItem::Target, &TFuzzItem::Target);
  }
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty("ValueIndex", [this](TReader* R) { Index = R->ReadInteger(); },
                          [this](TWriter* W) { W->WriteInteger(Index); }, Index >= 0);
  }

 protected:
  using TCollectionItem::TCollectionItem;
};
PX_IMPLEMENT_CLASS(TFuzzItem)

class TFuzzValues : public TOwnedCollection {
  PX_CLASS(TFuzzValues, TOwnedCollection)
 public:
  Integer Limit = 0;
  Integer GetLimit() const { return Limit; }
  void SetLimit(Integer V) {
    Limit = V < 0 ? 0 : V;
    while (Limit > 0 && GetCount() > Limit) Delete(GetCount() - 1);
  }
  static void Publish(TPublisher<TFuzzValues>& P) {
    P.Int("Limit", &TFuzzValues::GetLimit, &TFuzzValues::SetLimit).Default(0);
  }

 protected:
  explicit TFuzzValues(TPersistent* Owner) : TOwnedCollection(Owner, TFuzzItem::StaticClass()) {}
  void Added(TCollectionItem* Item) override {
    inherited::Added(Item);
    if (Limit > 0 && GetCount() > Limit) Delete(0);
  }
};
PX_IMPLEMENT_CLASS(TFuzzValues)

class TFuzzBox : public TComponent {
  PX_CLASS(TFuzzBox, TComponent)
 public:
  Integer Count = 0;
  Int64 Big = 0;
  double Ratio = 0;
  Single Scale = 1.5f;
  String Title;
  bool Visible = true;
  TKind Kind = TKind::kA;
  TSet<TKind> Kinds;
  TColor Color = clWhite;
  TFuzzBox* Buddy = nullptr;
  TNotifyEvent OnChange;
  std::vector<String> Extra;
  String Blob;
  std::unique_ptr<TFuzzFont> Font{TFuzzFont::Create()};
  std::unique_ptr<TFuzzValues> Values{TFuzzValues::Create(this)};
  std::unique_ptr<TStringList> Lines{TStringList::Create()};
  TComponent* Parent = nullptr;

  TFuzzFont* GetFont() const { return Font.get(); }
  TFuzzValues* GetValues() const { return Values.get(); }
  TStringList* GetLines() const { return Lines.get(); }
  void SetBuddy(TFuzzBox* B) {
    if (Buddy) Buddy->RemoveFreeNotification(this);
    Buddy = B;
    if (B) B->FreeNotification(this);
  }
  static void Publish(TPublisher<TFuzzBox>& P) {
    P.Int("Count", &TFuzzBox::Count, &TFuzzBox::Count).Default(0);
    P.Int64("Big", &TFuzzBox::Big, &TFuzzBox::Big).Default(0);
    P.Float("Ratio", &TFuzzBox::Ratio, &TFuzzBox::Ratio).Default(0.0);
    P.Float("Scale", &TFuzzBox::Scale, &TFuzzBox::Scale).Default(1.5);
    P.Str("Title", &TFuzzBox::Title, &TFuzzBox::Title).Default("");
    P.Bool("Visible", &TFuzzBox::Visible, &TFuzzBox::Visible).Default(true);
    P.Enum("Kind", &TFuzzBox::Kind, &TFuzzBox::Kind, KindInfo).Default(0);
    P.Set("Kinds", &TFuzzBox::Kinds, &TFuzzBox::Kinds, KindInfo).Default(0);
    P.Color("Color", &TFuzzBox::Color, &TFuzzBox::Color).Default(clWhite);
    P.Object("Font", &TFuzzBox::GetFont);
    P.Object("Values", &TFuzzBox::GetValues);
    P.Object("Lines", &TFuzzBox::GetLines);
    P.Component("Buddy", &TFuzzBox::Buddy, &TFuzzBox::SetBuddy);
    P.Event("OnChange", &TFuzzBox::OnChange);
  }
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty(
        "Extra",
        [this](TReader* R) {
          Extra.clear();
          R->ReadListBegin();
          while (!R->EndOfList()) Extra.push_back(R->ReadString());
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          W->WriteListBegin();
          for (const String& S : Extra) W->WriteString(S);
          W->WriteListEnd();
        },
        !Extra.empty());
    Filer->DefineBinaryProperty(
        "Blob",
        [this](TStream* S) {
          Blob.resize(static_cast<size_t>(S->GetSize()));
          S->ReadBuffer(Blob.data(), S->GetSize());
        },
        [this](TStream* S) { S->WriteBuffer(Blob.data(), static_cast<Int64>(Blob.size())); }, !Blob.empty());
  }
  void Notification(TComponent* C, TOperation Op) override {
    inherited::Notification(C, Op);
    if (Op == TOperation::opRemove && C == Buddy) Buddy = nullptr;
  }
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return Parent; }
  void SetParentComponent(TComponent* P) override { Parent = P; }
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    for (TComponent* C : Root->Components())
      if (C->GetParentComponent() == this) Proc(C);
  }

 protected:
  explicit TFuzzBox(TComponent* Owner) : TComponent(Owner) { Font->Size = 10; }
  bool FindPartDefault(const String& Path, TPropDefault& Default) override {
    if (Path != "Font.Size") return false;
    Default.Ord = 10;
    return true;
  }
};
PX_IMPLEMENT_CLASS(TFuzzBox)

class TFuzzForm : public TComponent {
  PX_CLASS(TFuzzForm, TComponent)
 public:
  String Caption;
  TNotifyEvent OnShow;
  std::map<String, std::any> Handlers;
  static void Publish(TPublisher<TFuzzForm>& P) {
    P.Str("Caption", &TFuzzForm::Caption, &TFuzzForm::Caption).Default("");
    P.Event("OnShow", &TFuzzForm::OnShow);
  }
  const std::any* FindEventHandler(const String& Name) override {
    auto It = Handlers.find(Name);
    return It == Handlers.end() ? nullptr : &It->second;
  }
  // The components of the root whose parent is this one, and at the root also those without one.
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override {
    for (TComponent* C : Root->Components())
      if (C->GetParentComponent() == this || (this == Root && !C->GetParentComponent())) Proc(C);
  }

 protected:
  explicit TFuzzForm(TComponent* Owner) : TComponent(Owner) {
    Handlers["Show"] = TNotifyEvent::Function([](TObject*) {});
    Handlers["Wrong"] = std::any(1);
  }
};
PX_IMPLEMENT_CLASS(TFuzzForm)

const bool Registered = [] {
  RegisterClasses({TFuzzBox::StaticClass(), TFuzzForm::StaticClass()});
  return true;
}();

[[noreturn]] void Fault(const char* What, const String& Detail) {
  std::fprintf(stderr, "%s\n%s\n", What, Detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  String Text(reinterpret_cast<const char*>(Data), Size);
  std::unique_ptr<TFuzzForm> First(TFuzzForm::Create(nullptr));
  try {
    ReadComponentFromText(Text, First.get());
  } catch (const Exception&) {
    if (First->GetComponentCount() != 0) Fault("a failed read left components behind", Text);
    return 0;
  }
  String Once;
  try {
    Once = WriteComponentToText(First.get());
  } catch (const Exception& E) {
    Fault("a tree that was read cannot be written", E.Message());
  }
  std::unique_ptr<TFuzzForm> Second(TFuzzForm::Create(nullptr));
  try {
    ReadComponentFromText(Once, Second.get());
  } catch (const Exception& E) {
    Fault("written text does not read back", E.Message() + "\n" + Once);
  }
  String Twice = WriteComponentToText(Second.get());
  if (Twice != Once) Fault("the round trip changed the text", Once + "----\n" + Twice);
  return 0;
}
