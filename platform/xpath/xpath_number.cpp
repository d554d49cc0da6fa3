/*
 * Compiles an expression with pugixml and turns its number value, or the reason it failed, into a
 * Result, so that no pugixml exception reaches the caller.
 */
#include "platform/xpath/xpath_number.hpp"

#include <exception>
#include <pugixml.hpp>
#include <string>

namespace platform {

Result<double> evaluateXPathNumber(std::string_view expression) {
    using R = Result<double>;
    try {
        pugi::xml_document doc;
        doc.load_string("<r/>");
        pugi::xpath_query query(std::string(expression).c_str());
        // A pugixml built without exceptions reports a bad expression here; otherwise the
        // constructor throws and the handler below answers.
        if (!query) {
            return R::failure(std::string("not an XPath expression: ") + query.result().description());
        }
        return R::success(query.evaluate_number(pugi::xpath_node(doc)));
    } catch (const pugi::xpath_exception& e) {
        return R::failure(std::string("not an XPath expression: ") + e.what());
    } catch (const std::exception& e) {
        return R::failure(std::string("XPath evaluation failed: ") + e.what());
    }
}

}  // namespace platform
