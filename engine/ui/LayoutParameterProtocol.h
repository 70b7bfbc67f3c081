#pragma once
// LayoutParameterProtocol: the interface through which a layout container reads the parameter
// of an element it arranges.

namespace engine::ui {

class LayoutParameter;

class LayoutParameterProtocol {
public:
    virtual ~LayoutParameterProtocol() = default;

    /// The element's current parameter, or null when it has none; not retained for the caller.
    virtual LayoutParameter* getLayoutParameter() const = 0;
};

} // namespace engine::ui
