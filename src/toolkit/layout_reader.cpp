// Stored layouts into components: creation by class name, properties by name, fix-ups, Loaded.
#include "toolkit/layout_reader.h"

#include <limits>
#include <vector>

#include "toolkit/exceptions.h"
#include "toolkit/layout_parser.h"
#include "toolkit/streams.h"
#include "toolkit/text.h"
#include "toolkit/typinfo.h"

namespace toolkit {

namespace {

// Finds one stored property among those a class defines.
class DefinedPropertyFinder : public TFiler {
public:
    // Keeps only a view of the searched name, so that string must outlive the finder.
    explicit DefinedPropertyFinder(std::string_view name) : name_(name) {}

    // DefineProperties calls this for each stored property the class defines. Only the first match
    // is kept, so an earlier definition wins over a later one with the same name.
    void DefineProperty(const std::string& name, const std::function<void(const LayoutValue&)>& read) override
    {
        if (!found() && sameText(name, name_)) read_ = read;
    }
    void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& read) override
    {
        if (!found() && sameText(name, name_)) readBinary_ = read;
    }

    // An empty std::function tests false, so found turns true as soon as either reader is
    // captured.
    bool found() const { return read_ || readBinary_; }
    const std::function<void(const LayoutValue&)>& reader() const { return read_; }
    const std::function<void(TStream&)>& binaryReader() const { return readBinary_; }

private:
    std::string_view name_;
    std::function<void(const LayoutValue&)> read_;
    std::function<void(TStream&)> readBinary_;
};

// A problem of one value; the reader adds where it happened.
class ValueError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace

// Friend of TComponent: sets and clears the loading state of the components it reads.
class LayoutReader {
public:
    // source_ is held by reference and names the layout in every error message.
    LayoutReader(const std::string& source) : source_(source) {}

    // With an instance, node.className must name its class or one of its ancestors. Without one,
    // the root is created by class name under owner, and it is freed again if reading fails.
    TComponent* read(const LayoutObject& node, TComponent* instance, TComponent* owner)
    {
        TComponent* root = instance;
        bool created = false;
        if (root) {
            if (!inheritsFromName(root->ClassType(), node.className))
                fail(node.line, "the layout is for class " + node.className + ", not " + root->ClassName());
        } else {
            TClass cls = GetClass(node.className);
            if (!cls) fail(node.line, "Class " + node.className + " not found");
            root = createComponent(cls, owner, node.line);
            created = true;
        }
        // root_ is set before any child is read, because children are owned by it, looked up in
        // it, and bound to its methods.
        root_ = root;
        try {
            startLoading(root);
            // An inherited block names a component that already exists, so its name is left alone.
            // Any other root name that clashes within its owner gets a suffix.
            if (!node.name.empty() && node.kind != LayoutObject::Kind::Inherited) root->SetName(uniqueRootName(root, node.name));
            readProperties(root, node);
            // The root leaves the reading state before its children are read, but it stays loading
            // until Loaded.
            root->FComponentState.Exclude(csReading);
            for (const LayoutObject& child : node.children) readComponent(child, root, 1);
            // Fix-ups run once all children exist, so references to components later in the layout
            // resolve. Loaded runs last, in reading order.
            resolveFixups();
            for (TComponent* component : loaded_) component->Loaded();
        } catch (...) {
            // Every component touched loses both flags, except a root created here, which is freed
            // next instead.
            for (TComponent* component : loaded_)
                if (component != root || !created) component->FComponentState -= TComponentState{csLoading, csReading};
            if (created) root->Free();
            throw;
        }
        return root;
    }

private:
    // A class-typed property whose target component is named in the layout; where and line are
    // kept for the error message.
    struct Fixup {
        TObject* instance;
        const TPropInfo* property;
        std::string componentName;
        std::string where;  // "Button1.PopupMenu"
        int line;
    };

    [[noreturn]] void fail(int line, const std::string& problem) const
    {
        throw EReadError(source_ + " line " + std::to_string(line) + ": " + problem);
    }

    // Walks the class chain comparing names with sameText, so a layout for a class also fits
    // instances of classes derived from it.
    static bool inheritsFromName(TClass cls, std::string_view name)
    {
        for (TClass c = cls; c; c = c->Parent)
            if (sameText(c->Name, name)) return true;
        return false;
    }

    // Classes without a Create entry are refused instead of instantiated.
    TComponent* createComponent(TClass cls, TComponent* owner, int line)
    {
        if (!cls->Create) fail(line, std::string("Class ") + cls->Name + " cannot be created by name");
        return cls->CreateInstance(owner);
    }

    // Both flags are set on each visit, but a component is listed only once, so Loaded runs once
    // even when an inherited block revisits it.
    void startLoading(TComponent* component)
    {
        component->FComponentState += TComponentState{csLoading, csReading};
        if (std::find(loaded_.begin(), loaded_.end(), component) == loaded_.end()) loaded_.push_back(component);
    }

    // Only the root's owner is searched, and the root itself never counts as a clash. "frmMain"
    // taken by another component becomes "frmMain_1", then "frmMain_2" and so on.
    static std::string uniqueRootName(TComponent* root, const std::string& name)
    {
        TComponent* owner = root->Owner();
        if (!owner) return name;
        auto taken = [&](const std::string& candidate) {
            TComponent* other = owner->FindComponent(candidate);
            return other && other != root;
        };
        if (!taken(name)) return name;
        for (int i = 1;; ++i) {
            std::string candidate = name + "_" + std::to_string(i);
            if (!taken(candidate)) return candidate;
        }
    }

    // Inherited children must already exist in root_ from an ancestor layout and are only put back
    // into loading. Other children are created with root_ as owner wherever they sit in the tree;
    // parent only decides SetParentComponent.
    void readComponent(const LayoutObject& node, TComponent* parent, int depth)
    {
        TComponent* component = nullptr;
        if (node.kind == LayoutObject::Kind::Inherited) {
            component = root_->FindComponent(node.name);
            if (!component) fail(node.line, "Ancestor for '" + node.name + "' not found");
            if (!inheritsFromName(component->ClassType(), node.className))
                fail(node.line, node.name + " is a " + component->ClassName() + ", not a " + node.className);
            startLoading(component);
        } else {
            TClass cls = GetClass(node.className);
            if (!cls) fail(node.line, "Class " + node.className + " not found");
            component = createComponent(cls, root_, node.line);
            startLoading(component);
            try {
                // Errors from SetName, such as a duplicate name, are rethrown with the object's
                // line.
                component->SetName(node.name);
            } catch (const std::exception& e) {
                fail(node.line, e.what());
            }
            if (!node.name.empty()) {
                // A published field of the root with this name is set to the new component, and a
                // field whose type cannot hold it fails.
                if (const TFieldInfo* field = FindPublishedField(root_->ClassType(), node.name)) {
                    if (!field->Assign(root_, component))
                        fail(node.line, "Field " + node.name + " of " + root_->ClassName() + " cannot hold a " +
                                            component->ClassName());
                }
            }
        }
        try {
            component->SetParentComponent(parent);
        } catch (const std::exception& e) {
            fail(node.line, "Error reading " + describe(component) + ": " + e.what());
        }
        readProperties(component, node);
        component->FComponentState.Exclude(csReading);
        // depth is 1 for the root's children, and the check runs after the component itself has
        // been read.
        if (depth >= kMaxLayoutDepth) fail(node.line, "objects nested too deeply");
        for (const LayoutObject& child : node.children) readComponent(child, component, depth + 1);
    }

    // Used in messages and fix-up locations: the Name, or the class name when the component is
    // unnamed.
    static std::string describe(TComponent* component)
    {
        return component->Name().empty() ? component->ClassName() : component->Name();
    }

    void readProperties(TComponent* component, const LayoutObject& node)
    {
        for (const LayoutProperty& property : node.properties) {
            std::string where = describe(component) + "." + property.name;
            try {
                setProperty(component, property.name, property.value, where);
            } catch (const EReadError&) {
                throw;
            } catch (const std::exception& e) {
                fail(property.line, "Error reading " + where + ": " + e.what());
            }
        }
    }

    void setProperty(TObject* instance, std::string_view path, const LayoutValue& value, const std::string& where)
    {
        // Font.Name: walk the sub-objects to the last name.
        std::size_t dot;
        // Each dotted step must be a class property with a getter returning an object. So
        // "Font.Name" gets Font and sets Name on the object it returns.
        while ((dot = path.find('.')) != std::string_view::npos) {
            std::string_view head = path.substr(0, dot);
            const TPropInfo* p = GetPropInfo(instance, head);
            if (!p || p->Kind != tkClass || !p->GetObj)
                throw ValueError("Property " + std::string(head) + " does not exist");
            TObject* sub = p->GetObj(instance);
            if (!sub) throw ValueError("Property " + std::string(head) + " holds no object");
            instance = sub;
            path.remove_prefix(dot + 1);
        }
        const TPropInfo* p = GetPropInfo(instance, path);
        if (!p) {
            // Names that are not published are looked up among the properties the object defines
            // itself. A binary reader wins over a value reader and receives the bytes through a
            // memory stream.
            if (auto* persistent = dynamic_cast<TPersistent*>(instance)) {
                DefinedPropertyFinder finder(path);
                persistent->DefineProperties(finder);
                if (finder.binaryReader()) {
                    if (value.kind != LayoutValue::Kind::Binary)
                        throw ValueError(std::string("binary data is expected, not ") + value.kindName());
                    TMemoryStream stream(value.bytes);
                    finder.binaryReader()(stream);
                    return;
                }
                if (finder.reader()) {
                    finder.reader()(value);
                    return;
                }
            }
            throw ValueError("Property " + std::string(path) + " does not exist");
        }
        setPublished(instance, *p, value, where);
    }

    // Accepts -2^31 up to 2^32-1 and keeps the low 32 bits: $FF00000F (4278190095) becomes
    // -16777201.
    static std::int32_t toInt32(const LayoutValue& value)
    {
        // Decimal values must fit 32 bits; 32-bit patterns written in hex ($FF00000F) too.
        if (value.integer < std::numeric_limits<std::int32_t>::min() || value.integer > 0xFFFFFFFFll)
            throw ValueError("integer " + std::to_string(value.integer) + " out of range");
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.integer & 0xFFFFFFFF));
    }

    [[noreturn]] static void wrongKind(const char* expected, const LayoutValue& value)
    {
        throw ValueError(std::string(expected) + " is expected, not " + value.kindName());
    }

    void setPublished(TObject* instance, const TPropInfo& p, const LayoutValue& value, const std::string& where)
    {
        // The check passes when any setter exists; each branch below calls the one setter of its
        // kind.
        bool writable = p.SetOrd || p.SetStr || p.SetWStr || p.SetObj || p.SetMethod;
        if (!writable) throw ValueError("Property " + std::string(p.Name) + " is read-only");
        switch (p.Kind) {
        case tkInteger: {
            std::int32_t number = 0;
            if (value.kind == LayoutValue::Kind::Integer)
                number = toInt32(value);
            else if (value.kind == LayoutValue::Kind::Ident) {
                if (!IdentToInt(p.Idents, value.ident, number)) throw ValueError("Invalid property value " + value.ident);
            } else
                wrongKind("an integer", value);
            p.SetOrd(instance, number);
            return;
        }
        case tkEnumeration: {
            if (value.kind != LayoutValue::Kind::Ident) wrongKind("an identifier", value);
            int ordinal = GetEnumValue(*p.EnumType, value.ident);
            if (ordinal < 0) throw ValueError("Invalid property value " + value.ident);
            p.SetOrd(instance, ordinal);
            return;
        }
        case tkSet: {
            if (value.kind != LayoutValue::Kind::Set) wrongKind("a set", value);
            // Each member sets the bit of its ordinal, so members with ordinals 0 and 2 give 5.
            // Ordinals of 32 or more cannot fit the 32-bit mask.
            std::uint32_t bits = 0;
            for (const std::string& member : value.set) {
                int ordinal = GetEnumValue(*p.EnumType, member);
                if (ordinal < 0 || ordinal >= 32) throw ValueError("Invalid set member " + member);
                bits |= std::uint32_t{1} << ordinal;
            }
            p.SetOrd(instance, static_cast<std::int32_t>(bits));
            return;
        }
        case tkLString:
            if (value.kind != LayoutValue::Kind::String) wrongKind("a string", value);
            // Narrow string properties receive the UTF-8 form of the UTF-16 text.
            p.SetStr(instance, toUtf8(value.text));
            return;
        case tkWString:
            if (value.kind != LayoutValue::Kind::String) wrongKind("a string", value);
            p.SetWStr(instance, value.text);
            return;
        case tkClass:
            if (value.kind != LayoutValue::Kind::Ident) wrongKind("a component name", value);
            if (!p.SetObj) throw ValueError("Property " + std::string(p.Name) + " is read-only");
            // nil, compared with sameText, clears the reference at once instead of queuing a
            // fix-up.
            if (sameText(value.ident, "nil")) {
                p.SetObj(instance, nullptr);
                return;
            }
            // The component may come later in the layout: linked once everything is read.
            fixups_.push_back(Fixup{instance, &p, value.ident, where, value.line});
            return;
        case tkMethod: {
            if (value.kind != LayoutValue::Kind::Ident) wrongKind("a method name", value);
            // Handlers are looked up among the published methods of the root's class and bound to
            // the root, whichever component owns the event.
            const TMethodInfo* method = FindPublishedMethod(root_->ClassType(), value.ident);
            if (!method) throw ValueError("Method " + value.ident + " not found in " + root_->ClassName());
            if (!p.SetMethod(instance, method->Bind(root_)))
                throw ValueError("Method " + value.ident + " does not fit event " + p.Name);
            return;
        }
        default:
            throw ValueError("Property " + std::string(p.Name) + " cannot be read from a layout");
        }
    }

    void resolveFixups()
    {
        for (const Fixup& fixup : fixups_) {
            // Names are looked up among the components the root owns; failing that, the root's own
            // name refers to the root.
            TComponent* target = root_->FindComponent(fixup.componentName);
            if (!target && sameText(fixup.componentName, root_->Name())) target = root_;
            if (!target) fail(fixup.line, "Error reading " + fixup.where + ": component " + fixup.componentName + " not found");
            // A property with a class constraint only takes components that inherit from that
            // class.
            if (fixup.property->PropClass && !target->InheritsFrom(&fixup.property->PropClass()))
                fail(fixup.line, "Error reading " + fixup.where + ": " + fixup.componentName + " is a " +
                                     target->ClassName() + ", not a " + fixup.property->PropClass().Name);
            try {
                fixup.property->SetObj(fixup.instance, target);
            } catch (const std::exception& e) {
                fail(fixup.line, "Error reading " + fixup.where + ": " + e.what());
            }
        }
    }

    const std::string& source_;
    TComponent* root_ = nullptr;
    std::vector<TComponent*> loaded_;  // in reading order: Loaded runs in this order
    // Filled by setPublished while reading and resolved once by resolveFixups after all components
    // exist.
    std::vector<Fixup> fixups_;
};

// An existing instance keeps its own owner; owner is used only when the root is created here.
TComponent* ReadComponentLayout(std::string_view text, TComponent* instance, TComponent* owner, const std::string& sourceName)
{
    LayoutObject root = parseLayout(text, sourceName);
    return LayoutReader(sourceName).read(root, instance, instance ? instance->Owner() : owner);
}

TComponent* ReadComponentRes(const std::wstring& resourceName, TComponent* instance, TComponent* owner)
{
    TResourceStream resource(MainInstance(), resourceName);
    // The resource bytes are read in place as layout text, so resource stays alive until reading
    // ends.
    std::string_view text(reinterpret_cast<const char*>(resource.Memory()), static_cast<std::size_t>(resource.Size()));
    return ReadComponentLayout(text, instance, owner, toUtf8(resourceName));
}

// Collects classes from the instance's own up to, but not including, rootAncestor. It reads their
// layouts base-most first, so a derived class's layout is applied over its ancestors'. Resources
// are named by the upper-cased class name, classes without one are skipped, and the result tells
// whether any layout was read.
bool InitInheritedComponent(TComponent* instance, TClass rootAncestor)
{
    std::vector<TClass> chain;
    for (TClass c = instance->ClassType(); c && c != rootAncestor; c = c->Parent) chain.push_back(c);
    bool found = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        std::wstring name = toWide(upperCase((*it)->Name));
        if (!ResourceExists(MainInstance(), name)) continue;
        ReadComponentRes(name, instance);
        found = true;
    }
    return found;
}

}  // namespace toolkit
