/*
 * Carries values between a record's members and XmlValue variants, so that a class need only list
 * its bindings. SetValue and GetValue fetch the list afresh, look up the key and hand the
 * binding's member pointer to Assign or Deliver. Those visit the pointer variant, so that the
 * member's C++ type picks the conversion. A nested object is not copied through the variant: it
 * reads itself from the element, or writes itself to the document, that the variant points to.
 */
#include "XmlRecord.h"

#include "XmlDocument.h"

namespace {

// Joins several lambdas into one visitor. Overload resolution prefers a lambda with a matching
// named type to a generic one, so the auto handler in each visit takes only the alternatives that
// the others leave.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// Text, bytes and pointers count as 0. A double loses its fraction towards zero: 2.9 gives 2 and
// -2.9 gives -2.
qint64 integerOf(const XmlValue& value)
{
    return std::visit(Overloaded {
                          [](qint64 v) { return v; },
                          [](quint64 v) { return qint64(v); },
                          [](double v) { return qint64(v); },
                          [](const auto&) { return qint64(0); },
                      },
        value);
}

double doubleOf(const XmlValue& value)
{
    if (const auto* v = std::get_if<double>(&value))
        return *v;
    // Taken before integerOf gets it, whose cast to qint64 would turn values from 2^63 up
    // negative.
    if (const auto* v = std::get_if<quint64>(&value))
        return double(*v);
    return double(integerOf(value));
}

} // namespace

XmlFieldList XmlRecord::FieldListOf(const std::vector<XmlBinding>& bindings)
{
    XmlFieldList fields;
    fields.reserve(bindings.size());
    // Keeps the order of the bindings. toString copies the key's characters, so the list does not
    // lean on the storage behind the view.
    for (const XmlBinding& binding : bindings)
        fields.emplace_back(binding.type, binding.key.toString());
    return fields;
}

// The match is exact, case included, and the first of two equal keys wins. The result points into
// the vector passed in, so callers keep that vector in a local until they are done with the
// binding.
const XmlBinding* XmlRecord::Find(const std::vector<XmlBinding>& bindings, const QString& key)
{
    for (const XmlBinding& binding : bindings) {
        if (binding.key == key)
            return &binding;
    }
    return nullptr;
}

int XmlRecord::SetValue(const QString& key, int type, const XmlValue& value)
{
    const std::vector<XmlBinding> bindings = Bindings();
    if (const XmlBinding* binding = Find(bindings, key))
        Assign(binding->member, value);
    return 0;
}

// On -1 out is left untouched. For a nested object the caller must put the target XmlDocument
// pointer into out beforehand.
int XmlRecord::GetValue(const QString& key, int type, XmlValue& out)
{
    const std::vector<XmlBinding> bindings = Bindings();
    const XmlBinding* binding = Find(bindings, key);
    if (!binding)
        return -1;
    Deliver(binding->member, binding->type, out);
    return 0;
}

void XmlRecord::Assign(const XmlMemberRef& member, const XmlValue& value)
{
    // A bool goes through integerOf, so 0.5 stores false and 2 stores true.
    std::visit(Overloaded {
                   [&](bool* m) { *m = integerOf(value) != 0; },
                   [&](float* m) { *m = float(doubleOf(value)); },
                   [&](double* m) { *m = doubleOf(value); },
                   [&](Money* m) { *m = Money::fromReal(doubleOf(value)); },
                   [&](QString* m) {
                       // Any other kind of value empties the text; numbers are not turned into
                       // digits.
                       const auto* text = std::get_if<QString>(&value);
                       *m = text ? *text : QString();
                   },
                   [&](QByteArray* m) {
                       const auto* bytes = std::get_if<QByteArray>(&value);
                       *m = bytes ? *bytes : QByteArray();
                   },
                   [&](IXmlSerializable* m) {
                       // With no element to read, the object keeps its state, unlike text and
                       // bytes, which are emptied.
                       if (const auto* element = std::get_if<const XmlElement*>(&value); element && *element)
                           m->ReadFromXml(**element);
                   },
                   [&](auto* m) {
                       using T = std::remove_pointer_t<decltype(m)>;
                       // Every integer width ends up here, and the cast keeps the low bits only:
                       // 300 into a quint8 member becomes 44.
                       if (const auto* v = std::get_if<quint64>(&value))
                           *m = T(*v);
                       else
                           *m = T(integerOf(value));
                   },
               },
        member);
}

void XmlRecord::Deliver(const XmlMemberRef& member, int type, XmlValue& out)
{
    std::visit(Overloaded {
                   [&](bool* m) { out = qint64(*m ? 1 : 0); },
                   [&](float* m) { out = double(*m); },
                   [&](double* m) { out = *m; },
                   [&](Money* m) { out = m->toReal(); },
                   [&](QString* m) { out = *m; },
                   [&](QByteArray* m) { out = *m; },
                   [&](IXmlSerializable* m) {
                       // Here out is an input: it names the document to write to and is not
                       // changed.
                       if (auto* const* document = std::get_if<XmlDocument*>(&out); document && *document)
                           m->WriteToXml(**document);
                   },
                   [&](auto* m) {
                       using T = std::remove_pointer_t<decltype(m)>;
                       // The type code matters for integer members only: a 32-bit 5 listed as
                       // XmlBoolean goes out as 1, and as 5 under any other code. Unsigned members
                       // stay quint64, so their upper half is not read as negative.
                       if (type == XmlBoolean)
                           out = qint64(*m != 0 ? 1 : 0);
                       else if constexpr (std::is_signed_v<T>)
                           out = qint64(*m);
                       else
                           out = quint64(*m);
                   },
               },
        member);
}
