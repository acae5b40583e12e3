// Reading and writing a component tree in the text form format (see FormText.h for the syntax).
//
// Writing (WriteComponentToText): the root, then the components its GetChildren names, each
// with their own GetChildren, as nested `object` blocks. A property is written when it is stored
// (TPropInfo::Stored) and differs from its default: the owner's answer to FindPartDefault where
// one is given, else the declared Default; a property without either is always written. Nested
// persistents are written as dotted names (Font.Size = 10); a collection's own properties as
// dotted names before its items (Values.Limit = 3, then Values = < ... >), and its items always,
// also when there are none; a string list as Lines.Strings = ( ... ) when it is not empty; a
// component reference as the path of the component from the root (Chart1, or Owner.Name); an
// event as its handler's name; DefineProperties data after the published properties.
//
// Reading (ReadComponentFromText, CreateComponentFromText): components of nested `object`
// blocks are created by registered class (RegisterClass) with the root as owner, in csLoading and
// csReading from their constructor on (TComponent::CreateLoading); `inherited` and `inline`
// blocks read into the root's component of that name when there is one. Every component read is
// named, given its parent (SetParentComponent) and its properties in file order; dotted names
// are read through the getters of the nested objects. Events are bound through the root's
// FindEventHandler. After the whole tree: component references are resolved by name, csReading
// is cleared, and Loaded is called on every component read, the root first, then in file order.
//
// Any failure raises EReadError "Line N: ..." (a setter's own exception is wrapped with the line
// and the property), after which every component the read created is freed and the states are
// cleared; values already set on pre-existing components stay. Exceptions raised by Loaded are
// passed on as they are, after the same clean-up.
#pragma once

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/FormText.h"

namespace px {

// Reads Text into Root, whose class must be the class the text names (or derive from it).
void ReadComponentFromText(const String& Text, TComponent* Root);
// Creates the registered class the text names with Owner, reads the text into it and returns it.
TComponent* CreateComponentFromText(const String& Text, TComponent* Owner);
// The text form of Root and its children. Raises EWriteError for what cannot be written (an
// enumeration value without a name, a reference to an unnamed component, cyclic parts).
String WriteComponentToText(TComponent* Root);

// The same through the value tree, for callers that keep or compare trees.
void ReadComponentFromTree(const TFormObject& Tree, TComponent* Root);
TComponent* CreateComponentFromTree(const TFormObject& Tree, TComponent* Owner);
TFormObject WriteComponentToTree(TComponent* Root);

}  // namespace px
