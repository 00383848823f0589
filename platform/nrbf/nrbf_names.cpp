// The names of the format's enumerations, as [MS-NRBF] spells them, for errors and dumps.
#include "platform/nrbf/nrbf.h"

namespace nrbf {

// Turns values of four of the format's enumerations into fixed text through overloads of one name,
// so that a caller can build a message without knowing which enumeration it holds. The overloads
// share no state, and none calls another. The views point at string literals, which live as long
// as the program, so a caller may keep them without copying. No switch has a default, which lets a
// compiler that checks switches warn when an enumerator is added without its name.
std::string_view NameOf(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    // Reached only by a number cast to the enumeration that matches no enumerator. The text
    // carries its own article so that it still reads well inside a sentence.
    return "an unknown record";
}

// These are the kinds a member or an array element is declared with. The reader puts them after
// "of type" when a record may not stand where it was found.
std::string_view NameOf(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "an unknown type";
}

// The reader uses these when an array claims more elements than the stream has bytes for, as in
// "100 Int32 elements need 400 bytes".
std::string_view NameOf(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
    }
    return "an unknown primitive";
}

// The reader names the shape when it rejects a rank, as in "a Jagged array of rank 2". It refuses
// the three Offset shapes before that message, so their names do not appear in it.
std::string_view NameOf(ArrayType type) {
    switch (type) {
        case ArrayType::Single:
            return "Single";
        case ArrayType::Jagged:
            return "Jagged";
        case ArrayType::Rectangular:
            return "Rectangular";
        case ArrayType::SingleOffset:
            return "SingleOffset";
        case ArrayType::JaggedOffset:
            return "JaggedOffset";
        case ArrayType::RectangularOffset:
            return "RectangularOffset";
    }
    return "an unknown array type";
}

}  // namespace nrbf
