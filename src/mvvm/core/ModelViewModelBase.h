#pragma once

#include <memory>
#include <string>

#include "mvvm/core/ObservableObject.h"
#include "platform/base/Exceptions.h"

namespace Ostrel {

// A view model wrapping exactly one model object, with a selection flag: the base of the rows that
// mirror model lists.
template <class TModel>
class ModelViewModelBase : public ObservableObject {
public:
    virtual const std::shared_ptr<TModel>& Model() const { return m_model; }

    virtual bool IsSelected() const { return m_isSelected; }
    virtual void SetIsSelected(bool value) {
        if (value == m_isSelected) return;
        m_isSelected = value;
        RaisePropertyChanged("IsSelected");
    }

    // The model's text form when it has one.
    std::string ToString() const override {
        if constexpr (requires(const TModel& model) {
                          { model.ToString() } -> std::convertible_to<std::string>;
                      })
            return m_model->ToString();
        else
            return ObservableObject::ToString();
    }

protected:
    explicit ModelViewModelBase(std::shared_ptr<TModel> model) : m_model(std::move(model)) {
        if (!m_model) throw ArgumentNullException({}, "Model is null");
    }

private:
    std::shared_ptr<TModel> m_model;
    bool m_isSelected = false;
};

} // namespace Ostrel
