#pragma once

namespace kz {

class Form1;

// The import of published results ("当選番号の取込..."): the one command that
// writes the history, and only after the user has seen what it will add.
class ResultsImportModel
{
public:
    explicit ResultsImportModel(Form1 &form)
        : m_form(form)
    {}

    // Adds the draws of a results CSV that the history does not hold yet,
    // after showing what will be added; the draw table is read again after.
    void run();

private:
    Form1 &m_form;
};

} // namespace kz
