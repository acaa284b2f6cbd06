/*
 * Turns status codes into text and looks up values in the header lines kept with an answer. Both
 * methods report a miss as an empty string: ReasonPhrase for a code outside its table, Header when
 * no line matches. A header that is present with no value reads the same as one that is absent.
 */
#include "runtime/http/HttpResponse.h"

namespace Libraries {

std::string HttpResponse::ReasonPhrase(long statusCode) {
    // HTTP/2 answers carry no reason phrase; these fill it in.
    switch (statusCode) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "";
    }
}

}  // namespace Libraries

namespace Libraries {

std::string HttpResponse::Header(std::string_view name) const {
    // Folds ASCII letters only, so the match does not depend on the locale.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string& line : headers) {
        const auto colon = line.find(':');
        // A line without a colon gives npos here and is skipped too. Equal lengths keep both
        // indexes in range below.
        if (colon != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < colon && same; ++i) same = lower(line[i]) == lower(name[i]);
        if (!same) continue;
        // For "Retry-After: 30" the colon is at 11, so begin goes from 12 to 13, end stays 15 and
        // "30" is returned.
        std::size_t begin = colon + 1, end = line.size();
        while (begin < end && (line[begin] == ' ' || line[begin] == '\t')) ++begin;
        while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        return line.substr(begin, end - begin);
    }
    return "";
}

}  // namespace Libraries
