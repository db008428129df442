-- Synthetic data for the personnel directory (dba_comum), for benchmarks.

-- Synthetic person name number i (deterministic): the same function body is defined in the
-- application database and in the personnel directory, so that synthetic employees carry the
-- same names in both.
CREATE OR REPLACE FUNCTION public.orvel_nome_sintetico(i bigint) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
    SELECT (ARRAY['Ana','João','Maria','José','Antônio','Francisca','Luiz','Adriana','Carlos','Juliana',
                  'Paulo','Márcia','Pedro','Aline','Lucas','Sônia','Marcos','Patrícia','Rafael','Cláudia',
                  'Gabriel','Fernanda','Mateus','Letícia','Sebastião','Luzia','Raimundo','Benedita',
                  'Geraldo','Conceição','Otávio','Inês','Vinícius','Débora','Thiago','Lúcia','André',
                  'Mônica','Fábio','Vânia','Édson','Rosângela','Júlio','Tânia','Márcio','Helena','Sérgio',
                  'Cecília','Rogério','Simone','Davi','Beatriz','Caio','Renata','Ícaro','Denise','Túlio',
                  'Joana','Ângelo','Célia'])[1 + i % 60]
        || ' ' ||
           (ARRAY['da Silva','dos Santos','de Oliveira','de Souza','Rodrigues','Ferreira','Alves',
                  'Pereira','Lima','Gomes','Ribeiro','Carvalho','Araújo','Martins','Rocha','Barbosa',
                  'Lopes','Gonçalves','Mendes','Cardoso','Teixeira','Correia','Moraes','Nogueira',
                  'Magalhães','Conceição','Brandão','Simões','Queiroz','Guimarães','Fonseca','Peixoto',
                  'Assunção','Damião','Falcão','Leão','Sá','Bezerra','Vieira','Xavier','Coelho','Fontes',
                  'Prates','Tavares','Valadares','Arruda','Camargo','Machado','Bueno','Pimentel'])[1 + (i / 60) % 50]
        || ' ' ||
           (ARRAY['Silva','Santos','Oliveira','Souza','Costa','Pereira','Almeida','Nascimento','Freitas',
                  'Batista','Campos','Castro','Dias','Monteiro','Moura','Cavalcanti','Duarte','Farias',
                  'Siqueira','Lacerda','Rezende','Andrade','Melo','Vasconcelos','Pinto','Rangel','Porto',
                  'Figueira','Lobo','Cunha','Braga','Sampaio','Cordeiro','Macedo','Aragão','Brito',
                  'Quintino','Leite','Paiva','Antunes','Jesus','Amaral','Franco','Chaves','Requião',
                  'Félix','Lemes','Naves','Fiúza','Cançado'])[1 + (i / 3000) % 50]
$$;

-- The work units synthetic employees are spread over: the demo sectors, in this order (the same
-- list as in the application database's generator).
CREATE OR REPLACE FUNCTION public.orvel_setores_sinteticos() RETURNS integer[]
    LANGUAGE sql IMMUTABLE
    AS $$ SELECT ARRAY[1344, 1313, 1356, 7, 1355, 1795, 1325, 1400, 1401, 1410, 1500, 1510, 1520,
                       1530, 1540, 1600, 1610, 1620, 2010, 2020] $$;

-- orvel_gerar_funcionarios(n): synthetic employees 500001 .. 500000+n, employee i in work unit
-- orvel_setores_sinteticos()[1 + (i-1) % 20]; the application database's orvel_gerar_dados
-- mirrors the same employees into tblfuncionario (it returns the n to pass here). Rows that
-- exist are kept. Needs the demo work units. Returns the number of employees inserted.
CREATE OR REPLACE FUNCTION public.orvel_gerar_funcionarios(p_funcionarios integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_setores integer[] := public.orvel_setores_sinteticos();
    v_inseridos integer;
BEGIN
    IF (SELECT count(*) FROM dbo.tblunidadetrabalho WHERE intunidadetrabalhoid = ANY (v_setores))
       < array_length(v_setores, 1) THEN
        RAISE EXCEPTION 'Carregue os dados de demonstração do cadastro de pessoal antes de gerar funcionários.';
    END IF;
    INSERT INTO dbo.tblfuncionario (intmatriculaid, strfuncionario, intunidadetrabalhoid, intcargoid)
    SELECT 500000 + i, public.orvel_nome_sintetico(i), v_setores[1 + (i - 1) % 20],
           (SELECT min(intcargoid) FROM dbo.tblcargo) + (i % 3)
      FROM generate_series(1, p_funcionarios) i
    ON CONFLICT DO NOTHING;
    GET DIAGNOSTICS v_inseridos = ROW_COUNT;
    ANALYZE dbo.tblfuncionario;
    RETURN v_inseridos;
END
$$;
REVOKE EXECUTE ON FUNCTION public.orvel_gerar_funcionarios(integer) FROM PUBLIC;
