// A part writes what it owns from its non-const members and reads it from
// its const ones.
#include "viewer/Owned.h"

struct Figures {
    int value = 0;
};

class Part {
public:
    explicit Part(Figures &figures) : m_figures(figures) {}
    void write() { m_figures->value = 1; }
    int read() const { return m_figures->value + (*m_figures).value; }

private:
    Owned<Figures> m_figures;
};

int main()
{
    Figures f;
    Part p(f);
    p.write();
    return p.read() == 2 ? 0 : 1;
}
