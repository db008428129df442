-- Person look-up of the user window: "EXEC sp_seleciona_funcionario :intmatriculaid, '<columns>'"
-- becomes "select * from sp_seleciona_funcionario($1, '<columns>')". It returns the person's row
-- with the columns the program asks for (registration number, name, work unit and its name,
-- órgão), or no row for a null or unknown number. The column list is accepted and not needed:
-- the program always asks for the same five columns.
CREATE OR REPLACE FUNCTION dbo.sp_seleciona_funcionario(p_matricula integer, p_colunas text)
    RETURNS TABLE (intmatriculaid integer, strfuncionario varchar, intunidadetrabalhoid integer,
                   strunidadetrabalho varchar, intorgaoid integer)
    LANGUAGE sql STABLE
    AS $$
    SELECT f.intmatriculaid, f.strfuncionario, f.intunidadetrabalhoid, f.strunidadetrabalho,
           f.intorgaoid
      FROM dbo.vw_funcionario f
     WHERE f.intmatriculaid = p_matricula
$$;

CREATE OR REPLACE FUNCTION public.sp_seleciona_funcionario(p_matricula integer, p_colunas text)
    RETURNS TABLE (intmatriculaid integer, strfuncionario varchar, intunidadetrabalhoid integer,
                   strunidadetrabalho varchar, intorgaoid integer)
    LANGUAGE sql STABLE
    AS $$ SELECT * FROM dbo.sp_seleciona_funcionario(p_matricula, p_colunas) $$;
