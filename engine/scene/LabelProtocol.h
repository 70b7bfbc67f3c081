#pragma once
// LabelProtocol: the interface of nodes that show a text (labels, label atlases).

#include <string>

namespace engine {

/// Lets code change a node's text without knowing how the node draws it.
class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;

    /// UTF-8 for labels; one byte per cell for label atlases.
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

} // namespace engine
