#pragma once

// Equations of every kind the engine parses under option set 0, for the layout,
// drawing and writer tests. Plain UTF-8 strings; the comment names what each shows.
static const char *const kwCorpusEquations[] = {
    "x^2+3x-4=0",                    // powers, plus, minus, equals
    "f(x)=3x^3-2x^2+x-5",            // brackets, implicit products
    "sin(2x)+cos^2 x",               // functions, powered function
    "sin-1x",                        // inverse function
    "log2 8=3",                      // logarithm base
    "x=(-b+-sqrt(b^2-4ac))/2a",      // fraction, square root, plus-minus
    "3root8=2",                      // root with index
    "(3)root(x+1)",                  // bracketed index
    "sqrt()",                        // empty radicand
    "a/",                            // empty denominator
    "1/2/3",                         // nested fractions
    "(1/(1+1/(1+1/x)))",             // tall parentheses around a continued fraction
    "((a+b)/(c+d))^2",               // power after a tall group
    "{a/b}",                         // tall braces
    "[|x|]",                         // double brackets
    "int(0,1) x^2 dx",               // integral with limits
    "int x dx",                      // integral without limits
    "sum(i=1,n) i^2",                // summation
    "product(k=1,n) k",              // product
    "lim(x->inf) (1+1/x)^x",         // limit
    "lim(x->0+) sinx/x",             // one-sided limit
    "box(x=2)",                      // boxed answer
    "so(x)",                         // struck-out operand
    "@(x=2)",                        // evaluated at
    "[x^2]1,3",                      // bracket with evaluation limits
    "(a,b,c)",                       // column vector
    "(a,b,c d,e,f)",                 // bracket matrix
    "(1,2 3,4 5,6)",                 // three columns of numbers
    "{x,x>0 -x,x<=0#",               // piecewise brace without a closing bracket
    "|x-3|>=2",                      // absolute value, relation
    "||v||<5",                       // norm, less than
    "x_ +y^^+z:+w::",                // bar, hat, dot and double dot
    "1.3_",                          // recurring digit
    "AB+BC=AC",                      // capital vectors
    "3i+4j",                         // unit vectors
    "-->v",                          // arrow over
    "arcAB",                         // arc over
    "6E23",                          // scientific notation
    "2.5E-3*4",                      // negative exponent, times
    "2 1/2",                         // mixed number
    "x=-3",                          // negative number
    "\"mass\" m=5kg",                // quoted text, unit
    "th=45`",                        // Greek, degree sign
    "A=pi r^2",                      // Greek pi
    "5C2=10",                        // combination
    "5P2",                           // permutation
    "12div144",                      // long division
    "x\\1+x\\2",                     // subscripts
    "RR ZZ QQ",                      // number sets
    "ck cr",                         // marks
    "x!!y :b",                       // hard space, ratio
    "see (1) here",                  // circled number
    "a tf b",                        // therefore symbol
    "el -+ 2",                       // extra symbols
    "x o y",                         // ring operator
    "x prop y",                      // proportional to
    "a»b",                           // tab mark
    "hl",                            // horizontal line
    "e^(i pi)+1=0",                  // power holding Greek
    "cm2",                           // unit squared
};
