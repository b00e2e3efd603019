// Chinese failure reasons from the codes that core errors carry.
#include "core/batch/failure_text.h"

#include <new>

#include "core/error.h"

namespace core {

namespace {

const char* formatText(FormatErrorCode code)
{
    // Each listed code returns its own text; a value outside these enumerators falls through to
    // the general unreadable-picture text below.
    switch (code) {
    case FormatErrorCode::Truncated: return "文件不完整（数据提前结束）";
    case FormatErrorCode::BadHeader: return "文件头已损坏，不是有效的图片";
    case FormatErrorCode::Unsupported: return "不支持这种图片格式";
    case FormatErrorCode::TooLarge: return "图片太大，无法处理";
    case FormatErrorCode::BadData: return "图片数据已损坏";
    }
    return "图片无法读取";
}

const char* fileText(FileErrorCode code)
{
    switch (code) {
    case FileErrorCode::NotFound: return "文件不存在";
    case FileErrorCode::PermissionDenied: return "没有访问权限";
    case FileErrorCode::NotRegular: return "不是普通文件";
    case FileErrorCode::ReadFailed: return "读取文件出错";
    case FileErrorCode::WriteFailed: return "无法写入文件（磁盘已满或无法创建）";
    case FileErrorCode::ReplaceFailed: return "无法替换已有的文件";
    case FileErrorCode::TooLarge: return "文件太大";
    case FileErrorCode::BadName: return "文件名或路径无效";
    // Other shares the general file text with any unlisted value.
    case FileErrorCode::Other: break;
    }
    return "无法访问文件";
}

}  // namespace

std::string failureReasonText(const std::exception& error)
{
    // The first cast that matches decides. Errors of none of these types, plain core errors
    // included, get the generic cannot-convert text.
    if (const auto* format = dynamic_cast<const FormatError*>(&error)) return formatText(format->code());
    if (const auto* file = dynamic_cast<const FileError*>(&error)) return fileText(file->code());
    // Allocation failures, which the batch run also records as failures, read as out of memory.
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "内存不足";
    return "无法转换";
}

std::string damagedButConvertedText(const std::string& detail)
{
    // The detail goes unchanged inside full-width parentheses after the fixed text.
    return "数据有损坏，已尽量转换（" + detail + "）";
}

}  // namespace core
